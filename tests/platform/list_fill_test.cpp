// Lists filled in one batch hold what adding their lines one by one leaves:
// the same rows in the same order with the same item data, in sorted and
// unsorted list boxes and combo boxes, without a selection or a notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_runner.h"
#include "platform/window.h"

namespace {

using platform::ListLines;
using platform::Window;
using platform_test::RunDialog;

constexpr char kTemplate[] = R"(
DIALOG FILLS 0 0 300 120
CAPTION "Fills"
LISTBOX 100 "" 5 5 90 100 sort notify vscroll border
COMBOBOX 101 "" 100 5 90 60 sort vscroll tabstop
LISTBOX 102 "" 200 5 90 100 notify vscroll border
)";

struct Rows {
  std::vector<std::string> texts;
  std::vector<int> data;
  int firstAt = -1;     // where the first line given stands
  int selection = -2;   // the selection after the fill
  friend bool operator==(const Rows&, const Rows&) = default;
};

Rows Read(Window w, int id, int firstAt) {
  Rows rows;
  for (int i = 0; i < w.ListCount(id); ++i) {
    rows.texts.push_back(w.ListText(id, i));
    rows.data.push_back(w.ListData(id, i));
  }
  rows.firstAt = firstAt;
  rows.selection = w.ListSelection(id);
  return rows;
}

Rows OneByOne(Window w, int id, const ListLines& lines) {
  w.ListReset(id);
  int firstAt = -1;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const int at = w.ListAdd(id, lines.Text(i));
    w.ListSetData(id, at, lines.Data(i));
    if (i == 0) firstAt = at;
    // A line added before the first one moves it down.
    else if (at <= firstAt) ++firstAt;
  }
  return Read(w, id, firstAt);
}

ListLines Numbered(const std::vector<std::string>& texts) {
  ListLines lines;
  for (std::size_t i = 0; i < texts.size(); ++i) lines.Add(texts[i], static_cast<int>(100 + i));
  return lines;
}

std::vector<std::string> EveryByte() {
  std::vector<std::string> texts;
  for (int b = 255; b >= 1; --b) texts.push_back(std::string(1, static_cast<char>(b)));
  return texts;
}

// Many lines alike in their first 30 characters and more, in runs of more
// than a few: companies from a handful of words in either case, a date and
// a number, some lines cut at a multiple of eight, some repeated.
std::vector<std::string> ManyAlike() {
  const char* const words[] = {"Acme", "ACME", "Tool", "tool", "Paint", "Parts", "\xC9tude", "\xE9tude"};
  std::vector<std::string> texts;
  unsigned seed = 7;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int i = 0; i < 600; ++i) {
    std::string company = std::string(" Company ") + words[next() % 8] + " " + words[next() % 8];
    company.resize(26, ' ');
    std::string text = company + "  12/25/93  #" + std::to_string(10000 + next() % 60) + "  Contact";
    if (i % 7 == 0) text.resize(text.size() / 8 * 8);
    texts.push_back(text);
    if (i % 11 == 0) texts.push_back(text);
  }
  return texts;
}

struct FillCase {
  const char* what;
  std::vector<std::string> texts;
};

const FillCase kCases[] = {
    {"no lines", {}},
    {"one line", {"only"}},
    {"letters in either case, equal lines after the earlier ones", {"b", "A", "delta", "a", "C", "B", "", "Delta", "c"}},
    {"a text that begins another comes first", {"abc", "ab", "Ab", "abcd", "a", "ABC"}},
    {"long common beginnings that differ past eight and sixteen characters",
     {" Company Acme Tool  12/25/93  #00000042", " Company Acme Tool  12/25/93  #00000041",
      " company acme tool  12/25/93  #00000042", " Company Acme Tool  12/25/9", " Company Acme Tool  12/25/93",
      "12345678", "1234567", "123456789", "1234567812345678", "123456781234567"}},
    {"every byte but NUL, from the top down", EveryByte()},
    {"hundreds of lines alike far into them", ManyAlike()},
    {"characters above 127 in either case", {"\xE9t\xE9", "\xC9T\xC9", "ete", "\x80uro", "\x9A" "a", "\x8A" "A", "zz", "\xFF"}},
};

TEST(ListFill, HoldsWhatAddingTheLinesOneByOneLeaves) {
  for (const FillCase& c : kCases) {
    const ListLines lines = Numbered(c.texts);
    for (int id : {100, 101, 102}) {
      Rows added, filled, refilled;
      const auto notices = RunDialog(kTemplate, [&](Window w) {
        added = OneByOne(w, id, lines);
        filled = Read(w, id, w.ListFill(id, lines));
        // A fill replaces whatever the list held.
        w.ListSetSelection(id, 0);
        refilled = Read(w, id, w.ListFill(id, lines));
      });
      EXPECT_EQ(filled, added) << c.what << ", control " << id;
      EXPECT_EQ(refilled, added) << c.what << ", control " << id;
      EXPECT_EQ(filled.selection, -1) << c.what << ", control " << id;
      EXPECT_TRUE(notices.empty()) << c.what << ", control " << id;
    }
  }
}

// Dates across a change of century: their ranks put 99 before 00, and
// lines of one rank still sort by their texts, case folded, equal ones in
// the order given. An unsorted list keeps the order given.
TEST(ListFill, RanksComeBeforeTextsInASortedList) {
  const struct {
    const char* text;
    std::int64_t rank;
  } given[] = {
      {"00-01-05  b", 20000105}, {"99-12-15  a", 19991215}, {"00-01-05  A", 20000105},
      {"99-12-15  B", 19991215}, {"00-01-04  z", 20000104}, {"99-12-15  a", 19991215},
  };
  ListLines lines;
  for (std::size_t i = 0; i < std::size(given); ++i) lines.Add(given[i].text, static_cast<int>(i), given[i].rank);
  std::vector<int> sorted, unsorted;
  RunDialog(kTemplate, [&](Window w) {
    w.ListFill(100, lines);
    for (int i = 0; i < w.ListCount(100); ++i) sorted.push_back(w.ListData(100, i));
    w.ListFill(102, lines);
    for (int i = 0; i < w.ListCount(102); ++i) unsorted.push_back(w.ListData(102, i));
  });
  EXPECT_EQ(sorted, (std::vector<int>{1, 5, 3, 4, 2, 0}));
  EXPECT_EQ(unsorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
