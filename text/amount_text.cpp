#include "text/amount_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace text {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

// A sign and a "$", in either order, with blanks after the "$".
std::string_view TakeSignAndDollar(std::string_view t, bool& negative) {
  bool dollar = false, sign = false;
  for (;;) {
    if (!sign && !t.empty() && (t.front() == '+' || t.front() == '-')) {
      negative = t.front() == '-';
      sign = true;
      t.remove_prefix(1);
    } else if (!dollar && !t.empty() && t.front() == '$') {
      dollar = true;
      t.remove_prefix(1);
      while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    } else {
      return t;
    }
  }
}

// Digits in groups of three after a first group of one to three, split by
// `separator`; the digits alone, or nothing when the groups are not so.
std::optional<std::string> Ungrouped(std::string_view whole, char separator) {
  std::string digits;
  std::size_t group = 0, groups = 0;
  for (char c : whole) {
    if (c == separator) {
      if (group == 0 || group > 3 || (groups > 0 && group != 3)) return std::nullopt;
      ++groups;
      group = 0;
    } else if (IsDigit(c)) {
      digits += c;
      ++group;
    } else {
      return std::nullopt;
    }
  }
  if (groups > 0 && group != 3) return std::nullopt;
  return digits;
}

std::size_t Count(std::string_view t, char c) {
  std::size_t n = 0;
  for (char x : t) n += x == c;
  return n;
}

// The number part with its separators told apart: '.' for the decimal
// separator and no thousands separators, as the C conversion reads it.
std::optional<std::string> Normalised(std::string_view number) {
  // The exponent, when there is one, stays as it is; the mantissa before it
  // is read by the rules below.
  std::string_view exponent;
  if (const std::size_t e = number.find_first_of("eE"); e != std::string_view::npos) {
    exponent = number.substr(e);
    number = number.substr(0, e);
  }
  const std::size_t commas = Count(number, ','), points = Count(number, '.');
  char decimal = 0, grouping = 0;
  if (commas > 0 && points > 0) {
    // Both: the last one is the decimal separator, and stands once.
    decimal = number.find_last_of(".,") == number.rfind(',') ? ',' : '.';
    grouping = decimal == ',' ? '.' : ',';
    if (Count(number, decimal) != 1) return std::nullopt;
  } else if (commas == 1) {
    // One comma is a thousands separator only where it can be one: one to
    // three digits before it and exactly three after.
    const std::size_t at = number.find(',');
    const bool thousands = at >= 1 && at <= 3 && number.size() - at - 1 == 3;
    decimal = thousands ? 0 : ',';
    grouping = thousands ? ',' : 0;
  } else if (commas > 1) {
    grouping = ',';
  } else if (points > 1) {
    grouping = '.';
  } else if (points == 1) {
    decimal = '.';
  }
  const std::size_t at = decimal ? number.find(decimal) : number.size();
  const std::string_view whole = number.substr(0, at);
  const std::string_view fraction = decimal ? number.substr(at + 1) : std::string_view();
  std::optional<std::string> digits = Ungrouped(whole, grouping ? grouping : '\0');
  if (!digits) return std::nullopt;
  for (char c : fraction)
    if (!IsDigit(c)) return std::nullopt;
  if (digits->empty() && fraction.empty()) return std::nullopt;
  std::string out = digits->empty() ? "0" : *digits;
  if (!fraction.empty()) out += "." + std::string(fraction);
  if (!exponent.empty()) {
    std::string_view power = exponent.substr(1);
    if (!power.empty() && (power.front() == '+' || power.front() == '-')) power.remove_prefix(1);
    if (power.empty()) return std::nullopt;
    for (char c : power)
      if (!IsDigit(c)) return std::nullopt;
    out += exponent;
  }
  return out;
}

}  // namespace

std::optional<float> ReadAmount(std::string_view typed) {
  std::string_view t = Trimmed(typed);
  if (t.empty()) return 0.0f;
  bool negative = false;
  t = TakeSignAndDollar(t, negative);
  const std::optional<std::string> number = Normalised(t);
  if (!number) return std::nullopt;
  double value = 0.0;
  const char* end = number->data() + number->size();
  const auto [stop, error] = std::from_chars(number->data(), end, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Too small to tell from nothing is nothing; too large is no amount.
    if (number->find("e-") == std::string::npos && number->find("E-") == std::string::npos) return std::nullopt;
    value = 0.0;
  } else if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  const float amount = static_cast<float>(negative ? -value : value);
  if (!std::isfinite(amount)) return std::nullopt;
  return amount;
}

}  // namespace text
