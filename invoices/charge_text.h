#pragma once
// The texts of the charge editor: the description joined into one line and
// the amount read from what was typed.
#include <string>
#include <string_view>

namespace invoices {

// Every CR LF pair becomes one blank; a CR or LF standing alone stays.
void JoinLineBreaks(std::string& text);

// The amount a typed text stands for: leading blanks skipped, an optional
// sign, digits with an optional point ('.' whatever the user's locale) and
// exponent, up to the first character that does not fit; 0 without digits,
// and 0 for "nan", "inf" and a number too large for an amount.
float AmountFromText(std::string_view text);

}  // namespace invoices
