#pragma once
// Texts in fixed columns, for the program's lists and printouts.
#include <string>
#include <string_view>

namespace services {

// The first line of `source` (up to its first NUL, CR or LF), cut to
// `width` characters and filled with blanks to exactly `width`.
std::string CopyFixedWidth(std::string_view source, int width);

}  // namespace services
