// Drop-down list combo boxes: one line high, their list below within the
// template's height, and their keys, open and closed.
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

// 400 sorted as the settings' port box is; 401 unsorted and short.
constexpr char kComboTemplate[] = R"(
DIALOG COMBOKEYS 0 0 240 160
CAPTION "Combo keys"
STYLE popup caption sysmenu
COMBOBOX 400 "" 8 10 120 83 sort vscroll tabstop
COMBOBOX 401 "" 140 10 60 44 vscroll tabstop
DEFPUSHBUTTON 200 "OK" 8 120 40 14 tabstop
)";

// In sorted order: " Space", "Apple", "apricot", "Banana", "Cherry".
const std::vector<std::string> kFruit{"Banana", "Apple", " Space", "apricot", "Cherry"};

// Box 400 sorts what it is given, ignoring case, so an index there is a place in sorted order:
// "Banana" is added first but ends up at 3.
void Fill(Window w, int id) {
  for (const std::string& f : kFruit) w.ListAdd(id, f);
}

// The tests compare the whole list of notices with this one, so an extra or missing notice fails
// as well.
const Notice kPicked{400, Notify::SelChange};

TEST(DropDownCombo, AnOpenListKeepsEnterAndPicksTheItem) {
  // -2 is neither an item nor -1, which stands for no selection, so a value that was never read
  // back shows up as a failure.
  int selected = -2;
  bool openBefore = false, openAfter = true;
  std::vector<Notice> notices = RunDialog(kComboTemplate, [&](Window w) {
    Fill(w, 400);
    w.ListSetSelection(400, 1);
    seam::OpenDropDown(w, 400);
    openBefore = seam::DropDownOpen(w, 400);
    // Moves the open list from 1 to 2 without a notice; the single notice expected comes with
    // Enter.
    seam::Keyboard(seam::kDown);
    seam::Keyboard(seam::kReturn);
    openAfter = seam::DropDownOpen(w, 400);
    selected = w.ListSelection(400);
  });
  EXPECT_TRUE(openBefore);
  EXPECT_FALSE(openAfter);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(notices, std::vector<Notice>{kPicked});  // and no default command
}

TEST(DropDownCombo, AnOpenListKeepsEscapeAndPicksNothing) {
  int selected = -2;
  bool openAfter = true;
  std::vector<Notice> notices = RunDialog(kComboTemplate, [&](Window w) {
    Fill(w, 400);
    w.ListSetSelection(400, 1);
    seam::OpenDropDown(w, 400);
    // Moves to item 2 in the open list, so that Escape has something to undo: the selection must
    // read 1 again.
    seam::Keyboard(seam::kDown);
    seam::Keyboard(seam::kEscape);
    openAfter = seam::DropDownOpen(w, 400);
    selected = w.ListSelection(400);
  });
  EXPECT_FALSE(openAfter);
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(notices.empty());  // no command 2 either
}

TEST(DropDownCombo, ClosedEnterAndEscapeStillReachTheDialog) {
  std::vector<Notice> notices = RunDialog(kComboTemplate, [&](Window w) {
    Fill(w, 400);
    w.SetFocusItem(400);
    seam::Keyboard(seam::kReturn);
    seam::Keyboard(seam::kEscape);
  });
  // Enter presses the default button, 200. Escape gives command 2 although the template has no
  // control of that number.
  EXPECT_EQ(notices, (std::vector<Notice>{{200, Notify::Clicked}, {2, Notify::Clicked}}));
}

// One run of keys on a closed box. A selection of -1 means none, and notices is how many times
// kPicked must arrive.
struct ClosedCase {
  const char* what;
  int selectedBefore;
  std::vector<int> keys;
  int selectedAfter;
  int notices;
};

// Two A's from no selection go to "Apple" at 1 and then "apricot" at 2, with a notice for each.
// From 2 no later item begins with A, so the search starts over and finds 1. Down, Down, Up from 2
// passes 3 and 4 and ends at 3, with three notices.
const ClosedCase kClosedCases[] = {
    {"a letter selects the first item beginning with it", -1, {'A'}, 1, 1},
    {"the letter again goes on, either case", -1, {'A', 'A'}, 2, 2},
    {"and wraps round", 2, {'A'}, 1, 1},
    {"Space is a character like the others", 3, {seam::kSpace}, 0, 1},
    {"a letter that begins nothing changes nothing", 1, {'Z'}, 1, 0},
    {"Down from no selection selects the first item", -1, {seam::kDown}, 0, 1},
    {"Down and Up move one item", 2, {seam::kDown, seam::kDown, seam::kUp}, 3, 3},
    {"Down on the last item stays and notifies", 4, {seam::kDown}, 4, 1},
    {"Home and End", 2, {seam::kEnd, seam::kHome}, 0, 2},
};

TEST(DropDownCombo, ClosedKeysSelectAndNotifyWithoutOpening) {
  for (const ClosedCase& c : kClosedCases) {
    int selected = -2;
    bool open = true;
    // A new dialog for each case, so no letter typed earlier can affect the next search.
    std::vector<Notice> notices = RunDialog(kComboTemplate, [&](Window w) {
      Fill(w, 400);
      // Setting the selection from code sends no notice, so the counts cover the keys alone.
      w.ListSetSelection(400, c.selectedBefore);
      w.SetFocusItem(400);
      for (int key : c.keys) seam::Keyboard(key);
      selected = w.ListSelection(400);
      open = seam::DropDownOpen(w, 400);
    });
    EXPECT_EQ(selected, c.selectedAfter) << c.what;
    EXPECT_FALSE(open) << c.what;
    // Round brackets make a vector of that many copies of kPicked; a count of 0 gives an empty
    // one.
    EXPECT_EQ(notices, std::vector<Notice>(c.notices, kPicked)) << c.what;
  }
}

TEST(DropDownCombo, F4AndAltDownOpenTheList) {
  std::vector<bool> open;
  RunDialog(kComboTemplate, [&](Window w) {
    Fill(w, 400);
    w.SetFocusItem(400);
    seam::Keyboard(seam::kF4);
    open.push_back(seam::DropDownOpen(w, 400));
    // Closes the list again, so that the next check shows Alt+Down opening it and not F4's list
    // still open.
    seam::Keyboard(seam::kEscape);
    seam::Key(w, seam::kDown, /*alt=*/true);  // at the combo box, wherever the window system has the focus now
    open.push_back(seam::DropDownOpen(w, 400));
    seam::Keyboard(seam::kEscape);
    open.push_back(seam::DropDownOpen(w, 400));
  });
  EXPECT_EQ(open, (std::vector<bool>{true, true, false}));
}

// The open list takes the template's height, but never fewer than four
// rows: a short template's list (Setup's four ports) opens whole.
TEST(DropDownCombo, TheBoxIsOneLineAndItsListFitsTheTemplateHeight) {
  platform::Rect box400, box401, list400, list401;
  int rows401 = 0, rowsOfFour = 0;
  RunDialog(kComboTemplate, [&](Window w) {
    // Twelve items are more than either list can show, so the height of each is set by its limits
    // and not by its contents.
    for (int id : {400, 401})
      for (int i = 0; i < 12; ++i) w.ListAdd(id, "COM" + std::to_string(i + 1));
    box400 = w.ItemRect(400);
    box401 = w.ItemRect(401);
    seam::OpenDropDown(w, 400);
    list400 = seam::DropDownListRect(w, 400);
    seam::Keyboard(seam::kEscape);
    seam::OpenDropDown(w, 401);
    list401 = seam::DropDownListRect(w, 401);
    rows401 = seam::DropDownRowsShown(w, 401);
    seam::Keyboard(seam::kEscape);
    // With exactly four items the list must show all of them, which the twelve above could not
    // prove.
    w.ListReset(401);
    for (int i = 0; i < 4; ++i) w.ListAdd(401, "COM" + std::to_string(i + 1));
    seam::OpenDropDown(w, 401);
    rowsOfFour = seam::DropDownRowsShown(w, 401);
    seam::Keyboard(seam::kEscape);
  });
  // The same numbers as in the template, turned into pixels: the full area each box was given,
  // list included.
  platform::Rect whole400 = platform::DialogUnitsToPixels(8, 10, 120, 83);
  platform::Rect whole401 = platform::DialogUnitsToPixels(140, 10, 60, 44);
  EXPECT_EQ(box400.top, whole400.top);
  EXPECT_EQ(box400.Height(), box401.Height());  // one line, whatever the template's height
  EXPECT_LT(box401.Height(), whole401.Height() / 2);
  // Each list must start below its box; the one pixel allows their borders to overlap.
  for (auto [list, box] : {std::pair{list400, box400}, std::pair{list401, box401}}) EXPECT_GE(list.top, box.bottom - 1);
  // Checked for 400 only, since the minimum of four rows takes 401's list past its template
  // height.
  EXPECT_LE(list400.bottom, whole400.bottom);
  EXPECT_EQ(rows401, 4);  // the short template's height holds fewer
  EXPECT_EQ(rowsOfFour, 4);
  // The taller template's list shows more of the twelve items.
  EXPECT_GT(list400.Height(), list401.Height());
}

}  // namespace
