/*
 * Pads what FirstLineCut keeps up to the full width; a width of zero or less gives an empty text.
 */
#include "text/fixed_width.h"

namespace text {

std::string CopyFixedWidth(std::string_view source, int width) {
  if (width <= 0) return {};
  std::string out(FirstLineCut(source, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace text
