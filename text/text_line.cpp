/*
 * Splits one line off per call, for a caller that repeats until false; raising the width to at
 * least 4 makes each hyphenated cut remove a character.
 */
#include "text/text_line.h"

#include <algorithm>

namespace text {

bool TakeTextLine(std::string& text, std::string& line, int width) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 4));
  if (text.size() <= w) {
    line = text;
    return false;
  }
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::size_t p = w - 1;
  while (p > 0 && text[p] != ' ') --p;
  // At width 55 a blank at index 45 to 54 will do.
  if (text[p] == ' ' && p + 10 >= w) {
    line = text.substr(0, p);
    text.erase(0, p + 1);
  } else {
    line = text.substr(0, w - 3) + "-";
    text.erase(0, w - 3);
  }
  return true;
}

}  // namespace text
