#include "platform/qt/list_keys.h"

#include <Qt>
#include <algorithm>

namespace platform {

std::optional<int> NavigationTarget(int key, int caret, int count, int page) {
  if (count <= 0) return std::nullopt;
  // A page key moves from one edge of the shown rows to the other.
  int pageStep = std::max(1, page - 1);
  int target = 0;
  switch (key) {
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count - 1; break;
    case Qt::Key_Up:
    case Qt::Key_Left: target = caret - 1; break;
    case Qt::Key_Down:
    case Qt::Key_Right: target = caret + 1; break;
    case Qt::Key_PageUp: target = caret - pageStep; break;
    case Qt::Key_PageDown: target = caret + pageStep; break;
    default: return std::nullopt;
  }
  return std::clamp(target, 0, count - 1);
}

int NextStartingWith(QChar c, int caret, int count, const std::function<QString(int)>& textAt) {
  for (int step = 1; step <= count; ++step) {
    int row = ((caret + step) % count + count) % count;
    // The program's list lines begin with a blank of padding: a letter
    // looks at the line's first character that is not one.
    QString text = textAt(row);
    if (c != ' ') {
      qsizetype first = 0;
      while (first < text.size() && text[first] == ' ') ++first;
      text = text.mid(first);
    }
    if (text.startsWith(c, Qt::CaseInsensitive)) return row;
  }
  return -1;
}

}  // namespace platform
