#include "invoices/charge_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "store/records.h"

namespace invoices {

void JoinLineBreaks(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += ' ';
      ++i;
    } else {
      out += text[i];
    }
  }
  text = std::move(out);
}

float AmountFromText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // from_chars reads the longest number at the front, in the C locale.
  double value = 0.0;
  const char* begin = text.data() + i;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    value = 0.0;
    for (const char* p = begin; p < end; ++p)
      if (*p == 'e' || *p == 'E') {
        // Too large becomes infinite, too small zero, as the C conversion does.
        value = p + 1 < end && p[1] == '-' ? 0.0 : HUGE_VAL;
        break;
      }
  } else if (error != std::errc()) {
    return 0.0f;
  }
  // "nan", "inf" and a number beyond a float's range stand for no amount.
  return store::CountedAmount(static_cast<float>(negative ? -value : value));
}

}  // namespace invoices
