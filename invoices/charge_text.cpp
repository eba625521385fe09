/*
 * Rewrites the caller's string through a copy; two CR LF pairs in a row leave two blanks.
 */
#include "invoices/charge_text.h"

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

}  // namespace invoices
