#pragma once
// The charge editor's description joined into one line (amounts are read
// by text::ReadAmount).
#include <string>

namespace invoices {

// Every CR LF pair becomes one blank; a CR or LF standing alone stays.
void JoinLineBreaks(std::string& text);

}  // namespace invoices
