#pragma once
// The one reader of the amounts a person types (a charge's amount, a
// standard charge's), as a person means them: blanks around the number, a
// sign, a leading "$", thousands separators ("12,450.00", "1.234.567"),
// and a decimal comma wherever it cannot be a thousands separator
// ("3,75", "1.234,50"); an exponent is read too ("1e2"). A text that is
// none of these is no amount, never a silent 0.
#include <optional>
#include <string_view>

namespace text {

// The amount in dollars; nothing for a text that is not an amount or for
// one beyond a float's range. A text of blanks alone is 0: no amount typed.
std::optional<float> ReadAmount(std::string_view typed);

}  // namespace text
