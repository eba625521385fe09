/*
 * Lays a text's first line over a row of blanks, so a short line needs no separate padding step.
 */
#include "services/fixed_width.h"

namespace services {

std::string CopyFixedWidth(std::string_view source, int width) {
  // A negative width would become a huge size in the cast below.
  if (width <= 0) return {};
  std::string out(static_cast<std::size_t>(width), ' ');
  for (std::size_t i = 0; i < out.size() && i < source.size(); ++i) {
    char c = source[i];
    if (c == '\0' || c == '\r' || c == '\n') break;
    out[i] = c;
  }
  return out;
}

}  // namespace services
