#pragma once
// printf-style formatting of the program's texts, the same on every
// machine: a zero flag on a text ("%08s", "%02s") pads it on the left with
// the digit 0, and no width ever cuts a text.
//
// Conversions: %s (text), %c (one character), %d and %i (whole numbers),
// %u, %x, %X, %f (numbers with a precision, "%3.2f", always with '.' as the
// decimal point), %%; flags '-', '0', ' ', '+' and '#'; a width and a
// precision given as digits.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace text {

using FormatArg = std::variant<std::string_view, long long, double>;

// The arguments in order; a conversion without its argument prints nothing,
// an argument of the wrong kind prints as its conversion would print an
// empty text or a zero.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

namespace format_detail {
template <class T>
FormatArg ToArg(const T& value) {
  if constexpr (std::is_floating_point_v<T>)
    return static_cast<double>(value);
  else if constexpr (std::is_integral_v<T>)
    return static_cast<long long>(value);
  else
    return std::string_view(value);
}
}  // namespace format_detail

// Format(" %08s  #%8s", date, number): texts, characters and numbers as they come.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatText(format, {format_detail::ToArg(args)...});
}

}  // namespace text
