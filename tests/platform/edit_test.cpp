// Edits: read-only ones take nothing, edits that do not scroll take only
// what they can show, upper-case ones turn typed letters to capitals.
#include <gtest/gtest.h>

#include <string>

#include "dialog_runner.h"
#include "platform/test_seam.h"
#include "platform/window.h"

namespace {

using platform::Window;
using platform_test::RunDialog;
namespace seam = platform::seam;

// 100-103 single-line, 110-113 multi-line.
constexpr char kEditTemplate[] = R"(
DIALOG EDITS 0 0 300 200
CAPTION "Edits"
STYLE popup caption sysmenu
EDIT 100 "" 5 5 40 12 border tabstop
EDIT 101 "" 5 20 80 12 border tabstop
EDIT 102 "" 5 35 40 12 border tabstop autohscroll
EDIT 103 "" 5 50 80 12 border tabstop uppercase autohscroll
EDIT 110 "" 100 5 90 30 border tabstop multiline wantreturn
EDIT 111 "" 100 40 90 60 border tabstop multiline wantreturn
EDIT 112 "" 100 105 90 30 border tabstop multiline wantreturn autovscroll
EDIT 113 "report" 200 5 90 60 border tabstop multiline readonly vscroll autovscroll
)";

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(ReadOnlyEdit, RefusesTypingAndPasting) {
  using Act = void (*)(Window);
  const std::pair<const char*, Act> kActs[] = {
      {"typed", [](Window w) { seam::Type(w, 113, "typed\nby accident"); }},
      {"pasted", [](Window w) { seam::Paste(w, 113, "pasted"); }},
  };
  for (const auto& [what, act] : kActs) {
    std::string text;
    // `act` is a structured binding, which lambdas can capture by name only from C++20 on; the
    // init capture gives the lambda its own copy.
    RunDialog(kEditTemplate, [&, act = act](Window w) {
      act(w);
      text = w.ItemText(113, 100);
    });
    EXPECT_EQ(text, "report") << what;
  }
}

TEST(SingleLineEdit, WithoutAutoScrollTakesOnlyWhatFitsItsWidth) {
  const std::string typed = Repeat("W", 60);
  std::string narrow, wide, scrolling;
  RunDialog(kEditTemplate, [&](Window w) {
    seam::Type(w, 100, typed);
    narrow = w.ItemText(100, 100);
    seam::Type(w, 101, typed);
    wide = w.ItemText(101, 100);
    seam::Type(w, 102, typed);
    scrolling = w.ItemText(102, 100);
  });
  EXPECT_EQ(scrolling, typed);
  // Stops here on an empty text: it would pass as a beginning of anything, and 2 * 0 - 1 would
  // wrap round to a huge unsigned number.
  ASSERT_FALSE(narrow.empty());
  EXPECT_LT(narrow.size(), typed.size());
  EXPECT_EQ(typed.rfind(narrow, 0), 0u);  // what was typed first
  // Twice the width holds about twice as much.
  EXPECT_GE(wide.size(), 2 * narrow.size() - 1);
  // What the border takes comes off once in each box, so the box of double width can hold slightly
  // more than double. With 9 in the narrow one, 17 to 20 pass.
  EXPECT_LE(wide.size(), 2 * narrow.size() + 2);
}

TEST(SingleLineEdit, APasteThatWouldNotFitTakesTheBeginningThatDoesAndBeeps) {
  std::string fitting, tooLong, scrolling, limited;
  // seam::Beeps() keeps counting through the dialog, so each value is a running total: 0, 1, still
  // 1 after the scrolling edit, then 2.
  int beepsAfterFitting = -1, beepsAfterTooLong = -1, beepsAfterScrolling = -1, beepsAfterLimited = -1;
  RunDialog(kEditTemplate, [&](Window w) {
    seam::Paste(w, 100, "ab");
    fitting = w.ItemText(100, 100);
    beepsAfterFitting = seam::Beeps();
    // Goes in behind the "ab" of the first paste, which stays.
    seam::Paste(w, 100, Repeat("W", 60));
    tooLong = w.ItemText(100, 100);
    beepsAfterTooLong = seam::Beeps();
    seam::Paste(w, 102, Repeat("W", 60));
    scrolling = w.ItemText(102, 100);
    beepsAfterScrolling = seam::Beeps();
    // Here the character limit cuts the paste and not the width, since 103 scrolls. Five of the
    // eight letters go in, as capitals, and the rest costs a beep.
    w.LimitItemText(103, 5);
    seam::Paste(w, 103, "abcdefgh");
    limited = w.ItemText(103, 100);
    beepsAfterLimited = seam::Beeps();
  });
  EXPECT_EQ(fitting, "ab");
  EXPECT_EQ(beepsAfterFitting, 0);
  // As many W as the box shows after "ab", and a beep for the rest.
  ASSERT_GT(tooLong.size(), 2u);
  EXPECT_EQ(tooLong, "ab" + Repeat("W", static_cast<int>(tooLong.size()) - 2));
  EXPECT_LT(tooLong.size(), 60u);
  EXPECT_EQ(beepsAfterTooLong, 1);
  EXPECT_EQ(scrolling, Repeat("W", 60));
  EXPECT_EQ(beepsAfterScrolling, 1);
  EXPECT_EQ(limited, "ABCDE");
  EXPECT_EQ(beepsAfterLimited, 2);
}

// Counts line breaks plus one, so an empty text is one line and a text ending in a break has an
// empty last line. The search resumes two characters on, behind the break just found.
int Lines(const std::string& s) {
  int n = 1;
  for (std::size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2)) ++n;
  return n;
}

TEST(MultiLineEdit, WithoutAutoScrollTakesOnlyTheLinesThatFit) {
  const std::string typed = Repeat("line\n", 20);
  std::string small, tall;
  // Each starts at the opposite of its expected value, so a handler that never runs cannot pass.
  bool smallScrolls = true, sameShownScrolls = true, oneMoreScrolls = false;
  RunDialog(kEditTemplate, [&](Window w) {
    seam::Type(w, 110, typed);
    small = w.ItemText(110, 500);
    smallScrolls = seam::EditScrolls(w, 110);
    seam::Type(w, 111, typed);
    tall = w.ItemText(111, 500);
    // A box of the same size that scrolls: the same lines show whole, one
    // line more does not.
    w.SetItemText(112, small);
    // Box 112 would accept more lines, so it can tell whether 110 stopped at the right place: its
    // text fits without scrolling and one more line would not.
    sameShownScrolls = seam::EditScrolls(w, 112);
    w.SetItemText(112, small + "\r\nline");
    oneMoreScrolls = seam::EditScrolls(w, 112);
  });
  EXPECT_GE(Lines(small), 2);
  EXPECT_LT(Lines(small), 20);
  EXPECT_EQ(typed.substr(0, 4), small.substr(0, 4));
  EXPECT_FALSE(smallScrolls);
  EXPECT_FALSE(sameShownScrolls);
  EXPECT_TRUE(oneMoreScrolls);
  EXPECT_GT(Lines(tall), Lines(small));
}

TEST(MultiLineEdit, AutoVScrollTakesEveryLine) {
  const std::string typed = Repeat("line\n", 20);
  std::string text;
  RunDialog(kEditTemplate, [&](Window w) {
    seam::Type(w, 112, typed);
    text = w.ItemText(112, 500);
  });
  // Twenty breaks make 21 lines, the last one empty.
  EXPECT_EQ(Lines(text), 21);
}

TEST(MultiLineEdit, APasteTakesTheBeginningThatFits) {
  std::string kept;
  bool scrolls = true;
  RunDialog(kEditTemplate, [&](Window w) {
    // 1000 characters without a single line break, so it is wrapped lines that fill the box. The
    // buffer of 2000 below is large enough not to cut the text itself.
    seam::Paste(w, 110, Repeat("word ", 200));
    kept = w.ItemText(110, 2000);
    scrolls = seam::EditScrolls(w, 110);
  });
  EXPECT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), 1000u);
  EXPECT_EQ(Repeat("word ", 200).rfind(kept, 0), 0u);
  EXPECT_FALSE(scrolls);
}

TEST(MultiLineEdit, APasteOverLineBreaksCountsThemAsStoredAndFillsTheLimit) {
  // Each replaced line break held two of the limit's characters: the paste
  // gets them all back.
  std::string kept;
  int beeps = -1;
  RunDialog(kEditTemplate, [&](Window w) {
    w.LimitItemText(112, 20);
    w.SetItemText(112, "ab\r\ncd\r\nef");  // 10 characters stored
    w.SetFocusItem(111);
    // Tab is used because focus given by the dialog manager selects the text, which the paste then
    // replaces.
    seam::Key(w, seam::kTab);  // into 112, its whole text selected
    seam::Paste(w, 112, Repeat("x", 30));
    kept = w.ItemText(112, 100);
    beeps = seam::Beeps();
  });
  // The limit is 20 and the 10 stored characters are all replaced, so 20 of the 30 go in. Counting
  // each break as one would free only 8 and leave room for 18.
  EXPECT_EQ(kept, Repeat("x", 20));
  EXPECT_EQ(beeps, 1);
}

// Typing past what an edit takes: every character it refuses beeps once,
// and it keeps the beginning that fits; nothing is cut in silence.
TEST(Edits, EachTypedCharacterNotTakenBeeps) {
  struct Case {
    const char* what;
    int id;
    int limit;  // -1: none
    std::string typed;
  };
  const Case cases[] = {
      {"a limited line", 102, 5, "abcdefgh"},
      {"a line as wide as its box", 100, -1, Repeat("W", 40)},
      {"a limited box, a line break counting two", 112, 6, "ab\ncd\nef"},
      {"a box as tall as its lines", 110, -1, Repeat("word ", 40)},
      {"a box full of blanks", 110, -1, Repeat(" ", 400)},
      {"a character without a Windows-1252 byte", 102, -1, "a\xe2\x9c\x93" "b"},  // a check mark, in UTF-8
  };
  for (const Case& c : cases) {
    std::string kept;
    int beeps = -1;
    RunDialog(kEditTemplate, [&](Window w) {
      if (c.limit >= 0) w.LimitItemText(c.id, c.limit);
      seam::TypeUtf8(w, c.id, c.typed);
      kept = w.ItemText(c.id, 5000);
      beeps = seam::Beeps();
    });
    std::string stored = c.typed;  // the typed text as the program reads it back
    for (std::size_t at = stored.find('\n'); at != std::string::npos; at = stored.find('\n', at + 2))
      stored.replace(at, 1, "\r\n");
    ASSERT_FALSE(kept.empty()) << c.what;
    if (c.id == 102 && c.limit < 0) {
      EXPECT_EQ(kept, "ab") << c.what;
      EXPECT_EQ(beeps, 1) << c.what;
      continue;
    }
    EXPECT_EQ(stored.rfind(kept, 0), 0u) << c.what << ": " << kept;  // what was typed first
    EXPECT_LT(kept.size(), stored.size()) << c.what;
    // One beep for each typed character left out (a line break, two stored).
    std::size_t left = 0;
    for (std::size_t i = kept.size(); i < stored.size(); ++i) left += stored[i] != '\n';
    EXPECT_EQ(beeps, static_cast<int>(left)) << c.what;
  }
}

// The capital of e acute lies 0x20 below it, 0xe9 to 0xc9, but that rule fails for y diaeresis:
// 0xff would become 0xdf, the sharp s. Its capital is 0x9f. The paste is turned to capitals as
// well.
TEST(UpperCaseEdit, TurnsTypedLettersToCapitals) {
  std::string text;
  RunDialog(kEditTemplate, [&](Window w) {
    seam::Type(w, 103, "abc 12 \xe9\xdf\xff");  // e acute, sharp s, y diaeresis
    seam::Paste(w, 103, "xy");
    text = w.ItemText(103, 100);
  });
  // Sharp s has no capital in Windows-1252 and stays.
  EXPECT_EQ(text, "ABC 12 \xc9\xdf\x9fXY");
}

// The dialog manager selects the whole text of an edit it gives the focus,
// so that typing replaces it; a click places the caret instead.
TEST(EditFocus, TheDialogManagersFocusSelectsTheWholeTextAndAClickDoesNot) {
  constexpr char kFocusTemplate[] = R"(
DIALOG FOCUS 0 0 200 100
CAPTION "Focus"
STYLE popup caption sysmenu
EDIT 100 "1" 5 5 60 12 border tabstop autohscroll
LTEXT -1 "&Copies" 5 20 30 8
EDIT 101 "00/00/00" 40 20 60 12 border tabstop autohscroll
EDIT 102 "notes" 5 40 90 30 border tabstop multiline wantreturn autovscroll
)";
  using Act = void (*)(Window);
  // One way of moving the focus, the edit it should reach and that edit's text after a "2" is
  // typed. The lambdas capture nothing, so they convert to plain function pointers.
  struct Case {
    const char* how;
    int id;
    Act focus;
    const char* expected;
  } const cases[] = {
      {"first focus", 100, [](Window) {}, "2"},
      {"Tab", 101, [](Window w) { seam::Key(w, seam::kTab); }, "2"},
      {"Shift+Tab", 100, [](Window w) {
         // Tab goes to 101 first, so that Shift+Tab has to bring the focus back to 100 and select
         // its text anew.
         seam::Key(w, seam::kTab);
         seam::Key(w, seam::kBacktab, false, true);
       }, "2"},
      {"mnemonic", 101, [](Window w) { seam::Key(w, 'C', true); }, "2"},
      {"Tab into a multi-line edit", 102, [](Window w) {
         seam::Key(w, seam::kTab);
         seam::Key(w, seam::kTab);
       }, "2"},
  };
  for (const Case& c : cases) {
    std::string text;
    int focused = 0;
    RunDialog(kFocusTemplate, [&](Window w) {
      c.focus(w);
      focused = w.FocusItem();
      // Typed over a selection, "2" is all that remains. Without one, 101 would hold "00/00/00"
      // and the new character.
      seam::Key(w, '2');
      text = w.ItemText(c.id, 100);
    });
    EXPECT_EQ(focused, c.id) << c.how;
    EXPECT_EQ(text, c.expected) << c.how;
  }
  // A click puts the caret where it lands: typing goes in there.
  std::string clicked;
  int focusedAfterClick = 0;
  RunDialog(kFocusTemplate, [&](Window w) {
    seam::Click(w, 101);
    focusedAfterClick = w.FocusItem();
    seam::Key(w, '2');
    clicked = w.ItemText(101, 100);
  });
  EXPECT_EQ(focusedAfterClick, 101);
  // The eight characters of "00/00/00" plus the typed one. Where it went in is left open, as that
  // depends on the spot clicked.
  EXPECT_EQ(clicked.size(), 9u) << clicked;
  EXPECT_NE(clicked.find('2'), std::string::npos);
}

}  // namespace
