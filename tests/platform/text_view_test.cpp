// The read-only multi-line text (the report listing): it shows what it is
// given and gives it back whole, its caret moves with the arrow keys and a
// screen reader reads the line it is on, text can be selected and copied,
// and a line wider than the box brings up a horizontal scroll bar.
#include <gtest/gtest.h>

#include <string>

#include "dialog_runner.h"
#include "platform/desktop.h"
#include "platform/test_seam.h"
#include "platform/window.h"

namespace {

using platform::Window;
using platform_test::RunDialog;
namespace seam = platform::seam;

constexpr int kText = 100, kWide = 101;
constexpr char kTemplate[] = R"(
DIALOG TEXTS 0 0 300 200
CAPTION "Texts"
STYLE popup caption sysmenu
EDIT 100 "" 4 4 200 60 multiline readonly border vscroll autohscroll autovscroll tabstop
EDIT 101 "" 4 70 200 60 multiline readonly border vscroll autohscroll autovscroll tabstop
PUSHBUTTON 1 "OK" 220 4 40 14 tabstop
)";

constexpr char kListing[] = "Title\r\n\r\n  a longer line\r\nend";

TEST(TextView, GivesBackWhatItWasGivenAndScreenReadersSeeReadOnlyText) {
  std::string lines;
  for (int i = 0; i < 31000; ++i) lines += "line " + std::to_string(i) + "\r\n";
  std::string small, large;
  seam::AccessibleInfo info;
  seam::AccessibleTextInfo text;
  RunDialog(kTemplate, [&](Window w) {
    w.SetItemText(kText, kListing);
    small = w.ItemText(kText, 1000);
    w.SetItemText(kWide, lines);
    large = w.ItemText(kWide, lines.size() + 1);
    info = seam::Accessible(w, kText);
    text = seam::AccessibleText(w, kText);
  });
  EXPECT_EQ(small, kListing);
  EXPECT_EQ(large, lines);
  EXPECT_EQ(info.role, "text");
  EXPECT_EQ(info.value, "Title\n\n  a longer line\nend");
  EXPECT_TRUE(text.readable);
  EXPECT_TRUE(text.readOnly);
  EXPECT_EQ(text.caret, 0);
  EXPECT_EQ(text.lineAtCaret, "Title\n");
}

// The platform's bridge reads a text change as an update event with the
// text removed and inserted; a bare event of that type made it read memory
// that was never a text, and the program died opening the listing.
TEST(TextView, ANewTextIsToldToScreenReadersAsAnUpdateOfTheWholeText) {
  std::vector<seam::TextChangeHeard> heard;
  RunDialog(kTemplate, [&](Window w) {
    seam::ListenAsScreenReader();
    seam::RecordTextChanges();
    w.SetItemText(kText, kListing);
    w.SetItemText(kText, "caf\xe9\r\n");
    heard = seam::TextChanges();
  });
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0].asUpdate);
  EXPECT_EQ(heard[0].removed, "");
  EXPECT_EQ(heard[0].inserted, "Title\n\n  a longer line\nend");
  EXPECT_TRUE(heard[1].asUpdate);
  EXPECT_EQ(heard[1].removed, "Title\n\n  a longer line\nend");
  EXPECT_EQ(heard[1].inserted, "caf\u00e9\n");
}

TEST(TextView, TheCaretMovesByKeyAndTheScreenReaderReadsItsLine) {
  struct Step {
    int key;
    bool control;
    int caret;
    const char* line;
  };
  // Offsets in "Title\n\n  a longer line\nend".
  const Step steps[] = {
      {seam::kRight, false, 1, "Title\n"},
      {seam::kDown, false, 6, "\n"},  // the caret keeps its column over an empty line
      {seam::kDown, false, 8, "  a longer line\n"},
      {seam::kEnd, false, 22, "  a longer line\n"},
      {seam::kDown, false, 26, "end"},  // the last line is shorter
      {seam::kUp, false, 22, "  a longer line\n"},
      {seam::kHome, false, 7, "  a longer line\n"},
      {seam::kLeft, false, 6, "\n"},
      {seam::kEnd, true, 26, "end"},
      {seam::kHome, true, 0, "Title\n"},
      {seam::kPageDown, false, 23, "end"},
  };
  std::vector<seam::AccessibleTextInfo> seen;
  RunDialog(kTemplate, [&](Window w) {
    w.SetItemText(kText, kListing);
    w.SetFocusItem(kText);
    for (const Step& s : steps) {
      if (s.control) seam::ControlKey(w, s.key);
      else seam::Key(w, s.key);
      seen.push_back(seam::AccessibleText(w, kText));
    }
  });
  ASSERT_EQ(seen.size(), std::size(steps));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].caret, steps[i].caret) << "step " << i;
    EXPECT_EQ(seen[i].lineAtCaret, steps[i].line) << "step " << i;
    EXPECT_EQ(seen[i].selectionStart, seen[i].selectionEnd) << "step " << i;
  }
}

TEST(TextView, ShiftSelectsCtrlCCopiesAndNothingChangesTheText) {
  std::string copiedLine, copiedAll, after;
  seam::AccessibleTextInfo selected;
  RunDialog(kTemplate, [&](Window w) {
    w.SetItemText(kText, kListing);
    w.SetFocusItem(kText);
    seam::Key(w, seam::kDown, false, true);
    selected = seam::AccessibleText(w, kText);
    seam::ControlKey(w, 'C');
    copiedLine = platform::ClipboardText();
    for (int key : {int{seam::kDelete}, int{seam::kBackspace}, int{seam::kReturn}, int{'X'}}) seam::Key(w, key);
    seam::ControlKey(w, 'X');
    seam::ControlKey(w, 'V');
    seam::ControlKey(w, 'A');
    seam::ControlKey(w, 'C');
    copiedAll = platform::ClipboardText();
    after = w.ItemText(kText, 1000);
  });
  EXPECT_EQ(selected.selectionStart, 0);
  EXPECT_EQ(selected.selectionEnd, 6);
  EXPECT_EQ(selected.caret, 6);
  EXPECT_EQ(copiedLine, "Title\n");
  EXPECT_EQ(copiedAll, "Title\n\n  a longer line\nend");
  EXPECT_EQ(after, kListing);
}

TEST(TextView, ALineWiderThanTheBoxBringsUpTheHorizontalScrollBar) {
  bool narrowShown = true, wideShown = false;
  int before = -1, atEnd = 0;
  RunDialog(kTemplate, [&](Window w) {
    w.SetItemText(kText, kListing);
    w.SetItemText(kWide, "short\r\n" + std::string(300, 'w') + "\r\n");
    seam::ProcessEvents();
    narrowShown = seam::HorizontalScrollBarShown(w, kText);
    wideShown = seam::HorizontalScrollBarShown(w, kWide);
    w.SetFocusItem(kWide);
    seam::Key(w, seam::kDown);
    before = seam::HorizontalScrollPosition(w, kWide);
    seam::Key(w, seam::kEnd);  // the caret's place comes into sight
    atEnd = seam::HorizontalScrollPosition(w, kWide);
  });
  EXPECT_FALSE(narrowShown);
  EXPECT_TRUE(wideShown);
  EXPECT_EQ(before, 0);
  EXPECT_GT(atEnd, 0);
}

}  // namespace
