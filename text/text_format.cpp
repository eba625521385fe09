/*
 * Walks the format once, copying plain characters and passing each directive, with the next
 * argument, to Convert. ParseDirective advances the index it shares with FormatText, so copying
 * resumes right behind the directive. Texts and characters are padded here, whole numbers go
 * through snprintf and reals through std::to_chars. A format that ends inside a directive ends the
 * output there, and what came before is kept.
 */
#include "text/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace text {
namespace {

struct Directive {
  bool left = false, zero = false, space = false, plus = false, alt = false;
  int width = 0;
  int precision = -1;  // none
  char conversion = 0;
};

// Reads one conversion after its '%'; false when the format ends inside it.
bool ParseDirective(std::string_view format, std::size_t& i, Directive& directive) {
  // A '0' is a flag only before the width begins: "%08s" gives the zero flag and width 8, while
  // "%10s" stops at the 1 and gives width 10.
  for (; i < format.size(); ++i) {
    char c = format[i];
    if (c == '-') directive.left = true;
    else if (c == '0') directive.zero = true;
    else if (c == ' ') directive.space = true;
    else if (c == '+') directive.plus = true;
    else if (c == '#') directive.alt = true;
    else break;
  }
  for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) directive.width = directive.width * 10 + (format[i] - '0');
  if (i < format.size() && format[i] == '.') {
    // A '.' without digits means precision 0, which differs from no '.' at all, where -1 stays and
    // the conversion's default applies.
    directive.precision = 0;
    for (++i; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i)
      directive.precision = directive.precision * 10 + (format[i] - '0');
  }
  // Length modifiers change nothing here: every number arrives full size.
  while (i < format.size() && (format[i] == 'l' || format[i] == 'h')) ++i;
  if (i >= format.size()) return false;
  directive.conversion = format[i++];
  return true;
}

// Appends a text in its width: blanks on the left, on the right with '-',
// and the digit 0 on the left with the zero flag.
void AppendPadded(std::string& out, std::string_view text, const Directive& directive) {
  // The comparison comes first because the unsigned subtraction would wrap for a text longer than
  // the width. Width counts bytes, so a two-byte UTF-8 character uses up two.
  const std::size_t fill =
      static_cast<int>(text.size()) >= directive.width ? 0 : static_cast<std::size_t>(directive.width) - text.size();
  if (!directive.left) out.append(fill, directive.zero ? '0' : ' ');
  out += text;
  if (directive.left) out.append(fill, ' ');
}

// Numbers go through the C library with the same flags, width and precision.
template <class Number>
std::string Printf(const Directive& directive, char conversion, const char* length, Number value) {
  // Rebuilds the directive with the length the argument really has: "%-5d" becomes "%-5lld".
  std::string f = "%";
  if (directive.left) f += '-';
  if (directive.zero) f += '0';
  if (directive.space) f += ' ';
  if (directive.plus) f += '+';
  if (directive.alt) f += '#';
  if (directive.width > 0) f += std::to_string(directive.width);
  if (directive.precision >= 0) f += "." + std::to_string(directive.precision);
  f += length;
  f += conversion;
  // The first call only measures and the second writes; the extra byte is for the closing NUL. A
  // zero printed with precision 0 has length 0 and gives an empty text.
  int n = std::snprintf(nullptr, 0, f.c_str(), value);
  if (n <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
  std::snprintf(buffer.data(), buffer.size(), f.c_str(), value);
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// "%f" with '.' as the decimal point whatever the user's locale: the C
// library's printf follows the locale, std::to_chars does not.
std::string Fixed(const Directive& directive, double value) {
  // The largest double has 309 digits before the point, so with a sign, the point and six decimals
  // it takes 317 characters. A result that overruns the buffer makes to_chars fail and prints
  // nothing.
  char digits[400];
  const int precision = directive.precision < 0 ? 6 : directive.precision;
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
  if (error != std::errc()) return {};
  std::string body(digits, end);
  std::string sign;
  // The sign is split off so that zeros can go between it and the digits: "%07.2f" of -3.5 has "-"
  // and "3.50", five characters, and becomes "-003.50".
  if (!body.empty() && body[0] == '-') {
    sign = "-";
    body.erase(0, 1);
  } else if (directive.plus) {
    sign = "+";
  } else if (directive.space) {
    sign = " ";
  }
  if (directive.alt && precision == 0) body += '.';
  const std::size_t length = sign.size() + body.size();
  const std::size_t width = static_cast<std::size_t>(directive.width);
  if (length >= width) return sign + body;
  if (directive.left) return sign + body + std::string(width - length, ' ');
  // Infinity and NaN have no digits to extend, so they fall through to blanks even with the zero
  // flag.
  if (directive.zero && std::isfinite(value)) return sign + std::string(width - length, '0') + body;
  return std::string(width - length, ' ') + sign + body;
}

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
void Convert(std::string& out, const Directive& directive, const FormatArg* arg) {
  // A missing argument acts as an empty text: "%5s" gives five blanks and "%d" gives 0.
  static const FormatArg kNone = std::string_view();
  const FormatArg& a = arg ? *arg : kNone;
  switch (directive.conversion) {
    case 's': {
      std::string_view text;
      if (const std::string_view* t = std::get_if<std::string_view>(&a)) text = *t;
      if (directive.precision >= 0 && text.size() > static_cast<std::size_t>(directive.precision))
        text = text.substr(0, static_cast<std::size_t>(directive.precision));
      AppendPadded(out, text, directive);
      return;
    }
    case 'c': {
      // A number is taken as a character code, a text by its first character. Code 0 and an empty
      // text add no character, only the padding.
      char c = static_cast<char>(WholeOf(a));
      if (const std::string_view* t = std::get_if<std::string_view>(&a)) c = t->empty() ? '\0' : t->front();
      AppendPadded(out, std::string_view(&c, c ? 1 : 0), directive);
      return;
    }
    case 'd':
    case 'i': out += Printf(directive, 'd', "ll", WholeOf(a)); return;
    case 'u':
    case 'x':
    // Arguments arrive widened to long long, so an int of -1 prints under %x as sixteen f's, not
    // eight.
    case 'X': out += Printf(directive, directive.conversion, "ll", static_cast<unsigned long long>(WholeOf(a))); return;
    case 'f': out += Fixed(directive, RealOf(a)); return;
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
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Directive directive;
    if (!ParseDirective(format, i, directive)) break;
    // The argument is used up even when Convert does not know the conversion, so later directives
    // keep their own arguments.
    const FormatArg* arg = next != args.end() ? next++ : nullptr;
    Convert(out, directive, arg);
  }
  return out;
}

}  // namespace text
