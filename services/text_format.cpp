/*
 * Formats text in the manner of printf, but from typed arguments. FormatText copies plain
 * characters; at a '%' it has ParseSpec fill a Spec, and Convert appends the next argument
 * accordingly. Texts and characters are padded here, whole numbers go through snprintf, and reals
 * through std::to_chars. Because the arguments carry their type, a missing or unsuitable one turns
 * into empty text or zero instead of being misread.
 */
#include "services/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace services {
namespace {

struct Spec {
  bool left = false, zero = false, space = false, plus = false, alt = false;
  int width = 0;
  // Kept apart from 0: "%f" gets six decimals, "%.0f" none.
  int precision = -1;  // none
  char conversion = 0;
};

// Reads one conversion after its '%'; false when the format ends inside it.
bool ParseSpec(std::string_view format, std::size_t& i, Spec& spec) {
  // A '0' counts as a flag only before the width begins: "%05d" is the zero flag with width 5,
  // "%10d" is width 10.
  for (; i < format.size(); ++i) {
    char c = format[i];
    if (c == '-') spec.left = true;
    else if (c == '0') spec.zero = true;
    else if (c == ' ') spec.space = true;
    else if (c == '+') spec.plus = true;
    else if (c == '#') spec.alt = true;
    else break;
  }
  for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) spec.width = spec.width * 10 + (format[i] - '0');
  if (i < format.size() && format[i] == '.') {
    // A '.' without digits after it means precision 0.
    spec.precision = 0;
    for (++i; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i)
      spec.precision = spec.precision * 10 + (format[i] - '0');
  }
  // Length modifiers change nothing here: every number arrives full size.
  while (i < format.size() && (format[i] == 'l' || format[i] == 'h')) ++i;
  if (i >= format.size()) return false;
  // Moves past the conversion letter, so FormatText resumes with the text after it.
  spec.conversion = format[i++];
  return true;
}

// Appends a text in its width: blanks on the left, on the right with '-',
// and the digit 0 on the left with the zero flag.
void AppendPadded(std::string& out, std::string_view text, const Spec& spec) {
  // A text longer than the width is not cut. Testing this first also keeps the unsigned
  // subtraction from wrapping round.
  const std::size_t fill =
      static_cast<int>(text.size()) >= spec.width ? 0 : static_cast<std::size_t>(spec.width) - text.size();
  if (!spec.left) out.append(fill, spec.zero ? '0' : ' ');
  out += text;
  if (spec.left) out.append(fill, ' ');
}

// Numbers go through the C library with the same flags, width and precision.
template <class Number>
std::string Printf(const Spec& spec, char conversion, const char* length, Number value) {
  std::string f = "%";
  if (spec.left) f += '-';
  if (spec.zero) f += '0';
  if (spec.space) f += ' ';
  if (spec.plus) f += '+';
  if (spec.alt) f += '#';
  if (spec.width > 0) f += std::to_string(spec.width);
  if (spec.precision >= 0) f += "." + std::to_string(spec.precision);
  // The length must match the type of `value`, since snprintf trusts the format: "ll" goes with
  // long long and its unsigned form.
  f += length;
  f += conversion;
  // The first call only measures; n leaves out the closing NUL, hence the extra byte in the
  // buffer. A zero printed with precision 0 has no characters, so n is 0 and nothing is returned,
  // not even padding.
  int n = std::snprintf(nullptr, 0, f.c_str(), value);
  if (n <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
  std::snprintf(buffer.data(), buffer.size(), f.c_str(), value);
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// "%f" with '.' as the decimal point whatever the user's locale: the C
// library's printf follows the locale, std::to_chars does not.
std::string Fixed(const Spec& spec, double value) {
  // The largest double has 309 digits before the point, so it fits with the usual six decimals.
  // When a high precision needs more room, to_chars reports an error and the result is empty.
  char digits[400];
  const int precision = spec.precision < 0 ? 6 : spec.precision;
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
  if (error != std::errc()) return {};
  std::string body(digits, end);
  std::string sign;
  // The sign is split off so that zeros can go between it and the digits: -2.5 under "%08.2f" has
  // the body "2.50", is 5 long with its sign, and becomes "-0002.50".
  if (!body.empty() && body[0] == '-') {
    sign = "-";
    body.erase(0, 1);
  } else if (spec.plus) {
    sign = "+";
  } else if (spec.space) {
    sign = " ";
  }
  if (spec.alt && precision == 0) body += '.';
  const std::size_t length = sign.size() + body.size();
  const std::size_t width = static_cast<std::size_t>(spec.width);
  if (length >= width) return sign + body;
  if (spec.left) return sign + body + std::string(width - length, ' ');
  // Infinity and NaN are padded with blanks even under the zero flag.
  if (spec.zero && std::isfinite(value)) return sign + std::string(width - length, '0') + body;
  return std::string(width - length, ' ') + sign + body;
}

// A real is cut toward zero, 2.9 to 2 and -2.9 to -2; a text counts as 0.
long long WholeOf(const FormatArg& arg) {
  if (const long long* v = std::get_if<long long>(&arg)) return *v;
  if (const double* d = std::get_if<double>(&arg)) return static_cast<long long>(*d);
  return 0;
}

double RealOf(const FormatArg& arg) {
  if (const double* d = std::get_if<double>(&arg)) return *d;
  if (const long long* v = std::get_if<long long>(&arg)) return static_cast<double>(*v);
  return 0.0;
}

// Appends one conversion of its argument to out.
void Convert(std::string& out, const Spec& spec, const FormatArg* arg) {
  static const FormatArg kNone = std::string_view();
  // A missing argument acts as an empty text: "%s" adds only its padding, "%d" prints 0.
  const FormatArg& a = arg ? *arg : kNone;
  switch (spec.conversion) {
    case 's': {
      std::string_view text;
      if (const std::string_view* t = std::get_if<std::string_view>(&a)) text = *t;
      if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision))
        text = text.substr(0, static_cast<std::size_t>(spec.precision));
      AppendPadded(out, text, spec);
      return;
    }
    case 'c': {
      char c = static_cast<char>(WholeOf(a));
      // A text gives its first character, a number is taken as a character code. NUL appends
      // nothing but the padding.
      if (const std::string_view* t = std::get_if<std::string_view>(&a)) c = t->empty() ? '\0' : t->front();
      AppendPadded(out, std::string_view(&c, c ? 1 : 0), spec);
      return;
    }
    case 'd':
    case 'i': out += Printf(spec, 'd', "ll", WholeOf(a)); return;
    case 'u':
    case 'x':
    // A negative number wraps to its unsigned value, so -1 under "%x" prints sixteen f's.
    case 'X': out += Printf(spec, spec.conversion, "ll", static_cast<unsigned long long>(WholeOf(a))); return;
    case 'f': out += Fixed(spec, RealOf(a)); return;
    // An unknown letter prints nothing, yet its argument has been used up.
    default: return;
  }
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 64);
  const FormatArg* next = args.begin();
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    // "%%" takes no argument.
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Spec spec;
    // A format that ends inside a conversion loses that piece but keeps what came before: "5%"
    // gives "5".
    if (!ParseSpec(format, i, spec)) break;
    // Arguments are used in order, one per conversion; surplus ones are ignored.
    const FormatArg* arg = next != args.end() ? next++ : nullptr;
    Convert(out, spec, arg);
  }
  return out;
}

}  // namespace services
