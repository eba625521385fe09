// List boxes at the keyboard, and sorted lists' order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_runner.h"
#include "platform/test_seam.h"
#include "platform/window.h"

namespace {

using platform::Notify;
using platform::Window;
using platform_test::Notice;
using platform_test::RunDialog;
namespace seam = platform::seam;

constexpr char kListTemplate[] = R"(
DIALOG LISTKEYS 0 0 200 120
CAPTION "List keys"
STYLE popup caption sysmenu
LISTBOX 100 "" 5 5 100 100 notify tabstop vscroll border
LISTBOX 101 "" 110 5 80 100 tabstop vscroll border
PUSHBUTTON 200 "&Go" 110 105 40 12 tabstop
)";

// The last begins with the blank that the program's list lines begin with.
const std::vector<std::string> kClients{"Alpha", "beta", "Bravo", "Charlie", " Delta"};

void Fill(Window w, int id) {
  for (const std::string& c : kClients) w.ListAdd(id, c);
}

struct KeyCase {
  const char* what;
  int selectedBefore;  // -1: none
  std::vector<int> keys;
  int selectedAfter;
  int notices;  // selection notifications sent
};

const KeyCase kKeyCases[] = {
    {"Home selects the first item when the caret is already on it", -1, {seam::kHome}, 0, 1},
    {"End selects the last item", -1, {seam::kEnd}, 4, 1},
    {"Up from the caret on the first item selects it", -1, {seam::kUp}, 0, 1},
    {"Down moves from the caret on the first item", -1, {seam::kDown}, 1, 1},
    {"PageDown goes no further than the last item", -1, {seam::kPageDown}, 4, 1},
    {"PageUp goes no further than the first item", 3, {seam::kPageUp}, 0, 1},
    {"Home on the selected first item still notifies", 0, {seam::kHome}, 0, 1},
    {"Down on the last item stays and notifies", 4, {seam::kDown}, 4, 1},
    {"arrows move one item each", 1, {seam::kDown, seam::kDown, seam::kUp}, 2, 3},
    {"a letter selects the next item beginning with it, either case", -1, {'B'}, 1, 1},
    {"the same letter again goes on to the next such item", -1, {'B', 'B'}, 2, 2},
    {"a letter wraps round past the last item", 2, {'B'}, 1, 1},
    {"a letter from the end wraps to the first match", 4, {'A'}, 0, 1},
    {"a letter that begins no item changes nothing", 1, {'Z'}, 1, 0},
    {"a letter passes over a line's leading blanks", 0, {'D'}, 4, 1},
    {"Space selects the caret's item and stays on it", -1, {seam::kSpace}, 0, 1},
    {"Space on the selected item keeps it", 2, {seam::kSpace, seam::kSpace}, 2, 2},
};

TEST(ListBoxKeys, SelectAndNotifyAsTheKeyMoves) {
  for (const KeyCase& c : kKeyCases) {
    int selected = -2;
    std::vector<Notice> notices = RunDialog(kListTemplate, [&](Window w) {
      Fill(w, 100);
      w.ListSetSelection(100, c.selectedBefore);
      w.SetFocusItem(100);
      for (int key : c.keys) seam::Keyboard(key);
      selected = w.ListSelection(100);
    });
    EXPECT_EQ(selected, c.selectedAfter) << c.what;
    EXPECT_EQ(notices, std::vector<Notice>(c.notices, Notice{100, Notify::SelChange})) << c.what;
  }
}

TEST(ListBoxKeys, AListWithoutNotifySelectsSilently) {
  int selected = -2;
  std::vector<Notice> notices = RunDialog(kListTemplate, [&](Window w) {
    Fill(w, 101);
    w.SetFocusItem(101);
    seam::Keyboard(seam::kHome);
    selected = w.ListSelection(101);
  });
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(notices.empty());
}

TEST(ListBoxKeys, ARefilledListStartsAgainAtTheFirstItem) {
  std::vector<int> selected;
  RunDialog(kListTemplate, [&](Window w) {
    Fill(w, 100);
    w.SetFocusItem(100);
    seam::Keyboard(seam::kEnd);
    w.ListReset(100);  // refilled while it has the focus
    Fill(w, 100);
    seam::Keyboard(seam::kHome);
    selected.push_back(w.ListSelection(100));
    seam::Keyboard(seam::kDown);
    selected.push_back(w.ListSelection(100));
  });
  EXPECT_EQ(selected, (std::vector<int>{0, 1}));
}

constexpr char kSortedTemplate[] = R"(
DIALOG SORTED 0 0 200 120
CAPTION "Sorted"
LISTBOX 100 "" 5 5 90 100 sort vscroll border
COMBOBOX 101 "" 100 5 90 60 sort vscroll tabstop
)";

TEST(SortedLists, InsertCaseInsensitivelyWithEqualItemsAfterTheOldOnes) {
  const std::vector<std::string> added{"b", "A", "delta", "a", "C", "B", "", "Delta", "c"};
  const std::vector<std::string> expected{"", "A", "a", "b", "B", "C", "c", "delta", "Delta"};
  for (int id : {100, 101}) {
    std::vector<std::string> texts;
    std::vector<int> data;
    RunDialog(kSortedTemplate, [&](Window w) {
      for (std::size_t i = 0; i < added.size(); ++i) {
        int at = w.ListAdd(id, added[i]);
        w.ListSetData(id, at, static_cast<int>(i));
      }
      for (int i = 0; i < w.ListCount(id); ++i) {
        texts.push_back(w.ListText(id, i));
        data.push_back(w.ListData(id, i));
      }
    });
    EXPECT_EQ(texts, expected) << id;
    // Each item keeps the data set at the index it was added at.
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(added.at(static_cast<std::size_t>(data[i])), texts[i]) << id;
  }
}

}  // namespace

namespace {

// Lines in the fixed-pitch list font, as the program's lists have them.
void UseListFont(Window w, int id) {
  platform::FontDesc font = w.Font();
  font.face = "Courier New";
  font.pitch = platform::Pitch::Fixed;
  font.family = platform::Family::Modern;
  w.SetItemFont(id, font);
}

// A list shows its lines whole: a little too wide, they are condensed to
// fit; much too wide, a horizontal scroll bar reaches the rest; short
// again, the scroll bar goes. Trailing blanks need not show.
TEST(ListBox, LinesShowWholeCondensedOrByAHorizontalScrollBar) {
  struct Case {
    const char* what;
    std::string line;
    bool fits;
  } const cases[] = {
      {"a short line", std::string(20, 'x'), true},
      {"blanks after a short line", std::string(20, 'x') + std::string(60, ' '), true},
      {"a line a little too wide in the face's own width", std::string(47, 'x'), true},
      {"a line far too wide", std::string(120, 'x'), false},
  };
  // 202 units wide, as the invoice editor's charge list.
  const char* const kTemplate = R"(
DIALOG LINES 0 0 210 120
FONT 8 "MS Sans Serif"
LISTBOX 100 "" 0 0 202 100 border vscroll tabstop notify nointegralheight
)";
  for (const Case& c : cases) {
    seam::ListLineRoom room, again;
    RunDialog(kTemplate, [&](Window w) {
      UseListFont(w, 100);
      w.ListAdd(100, c.line);
      room = seam::ListLines(w, 100);
      w.ListReset(100);
      w.ListAdd(100, "short");
      again = seam::ListLines(w, 100);
    });
    EXPECT_GT(room.widest, 0) << c.what;
    EXPECT_EQ(room.widest <= room.room, c.fits) << c.what << ": " << room.widest << " in " << room.room;
    EXPECT_EQ(room.scrollRange > 0, !c.fits) << c.what;
    EXPECT_EQ(room.scrollBarShown, !c.fits) << c.what;
    if (!c.fits) {
      EXPECT_GE(room.reach, room.widest) << c.what;
    }
    EXPECT_EQ(again.scrollRange, 0) << c.what;
  }
}

// A closed combo box shows whole whichever item it holds: the serial
// ports' names in the settings dialog's narrow port box.
TEST(ComboBox, ShowsItsWidestItemWhole) {
  std::vector<seam::CutText> cut;
  RunDialog(R"(
DIALOG PORTS 0 0 100 60
FONT 8 "MS Sans Serif"
COMBOBOX 400 "" 10 2 36 44 sort vscroll tabstop
)", [&](Window w) {
    for (const char* port : {"COM1", "COM2", "COM3", "COM4", "ttyACM0", "ttyUSB0"}) w.ListAdd(400, port);
    w.ListSetSelection(400, 4);
    cut = seam::CutTexts(w);
  });
  for (const seam::CutText& c : cut) ADD_FAILURE() << c.id << " needs " << c.needed << " has " << c.room;
}

}  // namespace

namespace {

// A text the program sets later fits as the template's own do: the charge
// editor's standard amount, the invoice editor's total.
TEST(StaticText, ATextSetLaterShowsWhole) {
  std::vector<seam::CutText> cut;
  RunDialog(R"(
DIALOG LATER 0 0 200 60
FONT 8 "MS Sans Serif"
LTEXT 500 "Charge amount: $0.00" 10 10 85 8
CHECKBOX 600 "Paid" 10 30 34 10 tabstop
)", [&](Window w) {
    w.SetItemText(500, "Charge amount: $1234567.50");
    w.SetItemText(600, "Unpaid");
    cut = seam::CutTexts(w);
  });
  for (const seam::CutText& c : cut) ADD_FAILURE() << c.id << " \"" << c.text << "\" needs " << c.needed << " has " << c.room;
}

}  // namespace
