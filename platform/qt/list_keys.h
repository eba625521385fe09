#pragma once
// Internal: how list boxes and closed drop-down combo boxes move their
// selection with the keyboard. Rows count from 0; the caret is the row the
// keyboard stands on, -1 when there is none.
#include <QString>
#include <functional>
#include <optional>

namespace platform {

// The row a navigation key (Home, End, Up, Down, Left, Right, PageUp,
// PageDown) moves to in a list of `count` rows that shows `page` rows at a
// time; nothing for any other key, and for an empty list.
std::optional<int> NavigationTarget(int key, int caret, int count, int page);

// The first row after the caret, wrapping round to the caret itself last,
// whose text begins with `c` in either case, leading blanks passed over
// (unless `c` is a blank); -1 when there is none.
int NextStartingWith(QChar c, int caret, int count, const std::function<QString(int)>& textAt);

}  // namespace platform
