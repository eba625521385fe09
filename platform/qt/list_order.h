#pragma once
// Internal: the order in which a sorted list box or combo box shows its
// lines. Lines compare as QString::compare(Qt::CaseInsensitive) compares
// their texts: character by character after case folding, a text that
// begins another before it; lines that compare equal keep the order in
// which they were given, as adding them one by one after every equal line
// leaves them. Lines given a rank (ListLines::Add) come in the order of
// their ranks first, and by their texts within one rank.
#include <cstdint>
#include <vector>

#include "platform/list_lines.h"

namespace platform {

// The indexes of the lines in the order the sorted list shows them.
std::vector<std::uint32_t> SortedOrder(const ListLines& lines);

}  // namespace platform
