// What a screen reader reads of the edits and the listing through their
// text interface: every kind of piece at every offset answers, and at
// once, with a piece that lies in the text; a one-line field reads whole,
// with its caret and selection as it holds them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "dialog_runner.h"
#include "platform/test_seam.h"
#include "platform/window.h"

namespace {

using platform::Window;
using platform_test::RunDialog;
namespace seam = platform::seam;

// 100 one line that scrolls, 101 one line as wide as its box, 110 several
// lines that wrap, 111 several lines that scroll, 120 a read-only listing.
constexpr char kTemplate[] = R"(
DIALOG TEXTS 0 0 300 200
CAPTION "Texts"
STYLE popup caption sysmenu
EDIT 100 "" 5 5 120 12 border tabstop autohscroll
EDIT 101 "" 5 20 200 12 border tabstop
EDIT 110 "" 5 40 90 40 border tabstop multiline wantreturn
EDIT 111 "" 100 40 90 60 border tabstop multiline wantreturn autovscroll vscroll
EDIT 120 "" 5 110 200 60 border tabstop multiline readonly vscroll autohscroll autovscroll
)";

// Ends the whole test program if the queries have not all come back in
// this time: a query that never returns would otherwise hang the test,
// as it hung the program for the screen reader that asked it.
class HangGuard {
 public:
  explicit HangGuard(std::chrono::seconds limit)
      : watcher_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "A text query did not return: the program would hang here.\n");
            std::_Exit(1);
          }
        }) {}
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    watcher_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread watcher_;
};

struct Unit {
  seam::TextUnit unit;
  const char* name;
};
constexpr Unit kUnits[] = {{seam::TextUnit::Character, "character"}, {seam::TextUnit::Word, "word"},
                           {seam::TextUnit::Sentence, "sentence"},   {seam::TextUnit::Paragraph, "paragraph"},
                           {seam::TextUnit::Line, "line"},           {seam::TextUnit::Whole, "whole"}};

TEST(TextQueries, EveryKindOfPieceAtEveryOffsetAnswersAtOnceWithAPieceOfTheText) {
  const std::string texts[] = {"",
                               "Alice",
                               "Alice Brown",
                               "   ",
                               "Hello, world! Next one.  Last",
                               "don't stop...",
                               "two\nlines\n\nend\n",
                               "Payment due within 30 days. Late payments incur 1.5% interest a month, net."};
  const int ids[] = {100, 101, 110, 111, 120};
  int asked = 0;
  HangGuard guard(std::chrono::seconds(60));
  RunDialog(kTemplate, [&](Window w) {
    for (const std::string& original : texts)
      for (int id : ids) {
        // One-line edits hold one line.
        std::string text = original;
        if (id < 110)
          for (char& c : text)
            if (c == '\n') c = ' ';
        w.SetItemText(id, text);
        const int n = seam::AccessibleTextPiece(w, id, 0, seam::TextUnit::Whole, seam::TextQuery::At).length;
        ASSERT_GE(n, 0);
        for (const Unit& u : kUnits)
          for (int offset = -3; offset <= n + 3; ++offset) {
            const std::string where =
                "control " + std::to_string(id) + ", \"" + text + "\", " + u.name + " at " + std::to_string(offset);
            const seam::TextPiece at = seam::AccessibleTextPiece(w, id, offset, u.unit, seam::TextQuery::At);
            const seam::TextPiece before = seam::AccessibleTextPiece(w, id, offset, u.unit, seam::TextQuery::Before);
            const seam::TextPiece after = seam::AccessibleTextPiece(w, id, offset, u.unit, seam::TextQuery::After);
            asked += 3;
            ASSERT_TRUE(at.answered && before.answered && after.answered) << where;
            for (const seam::TextPiece* p : {&at, &before, &after}) {
              ASSERT_LE(0, p->start) << where;
              ASSERT_LE(p->start, p->end) << where;
              ASSERT_LE(p->end, n) << where;
              EXPECT_EQ(static_cast<int>(p->text.size()), p->end - p->start) << where;  // ASCII texts
            }
            // The piece at an offset inside the text holds it, and is not empty.
            if (offset >= 0 && offset < n && u.unit != seam::TextUnit::Whole) {
              EXPECT_LE(at.start, offset) << where;
              EXPECT_LT(offset, at.end) << where;
            }
            if (u.unit == seam::TextUnit::Whole) {
              EXPECT_EQ(at.end - at.start, n) << where;
            }
            // The pieces before and after it lie on its sides.
            EXPECT_LE(before.end, std::max(at.start, 0)) << where;
            EXPECT_GE(after.start, at.end) << where;
          }
      }
  });
  EXPECT_GT(asked, 10000);
}

// A one-line field reads whole: its value, its line at the caret, its
// selection as the dialog manager's focus left it, and its caret where the
// keys put it, also with the caret at the end.
TEST(TextQueries, AOneLineFieldReadsWholeWithItsCaretAndSelection) {
  struct Field {
    int id;
    std::string text;
  };
  const Field fields[] = {{100, "Dana Evans"}, {101, "OR"}, {100, "97301"}, {101, "01/03/27"}, {100, "0.00"},
                          {101, "1"}};
  for (const Field& f : fields) {
    seam::AccessibleInfo info;
    seam::AccessibleTextInfo focused, atEnd, atStart;
    seam::TextPiece word;
    RunDialog(kTemplate, [&](Window w) {
      w.SetItemText(f.id, f.text);
      w.SetFocusItem(f.id == 100 ? 120 : 100);  // the control before it
      seam::Key(w, seam::kTab);                // into the field: its whole text selected
      info = seam::Accessible(w, f.id);
      focused = seam::AccessibleText(w, f.id);
      seam::Key(w, seam::kEnd);
      atEnd = seam::AccessibleText(w, f.id);
      word = seam::AccessibleTextPiece(w, f.id, atEnd.caret, seam::TextUnit::Word, seam::TextQuery::At);
      seam::Key(w, seam::kHome);
      atStart = seam::AccessibleText(w, f.id);
    });
    const int n = static_cast<int>(f.text.size());
    EXPECT_EQ(info.value, f.text);
    EXPECT_EQ(focused.lineAtCaret, f.text) << f.text;
    EXPECT_EQ(focused.selectionStart, 0) << f.text;
    EXPECT_EQ(focused.selectionEnd, n) << f.text;
    EXPECT_EQ(atEnd.caret, n) << f.text;
    EXPECT_EQ(atEnd.lineAtCaret, f.text) << f.text;
    EXPECT_EQ(atEnd.selectionStart, atEnd.selectionEnd) << f.text;
    EXPECT_EQ(word.end, n) << f.text;  // the last word, whole
    EXPECT_EQ(atStart.caret, 0) << f.text;
    EXPECT_EQ(atStart.lineAtCaret, f.text) << f.text;
  }
}

// Word by word through a field with Ctrl+Right, as a screen reader follows
// the caret: each word it reaches reads whole.
TEST(TextQueries, MovingByWordReadsEachWord) {
  std::vector<std::string> words;
  RunDialog(kTemplate, [&](Window w) {
    w.SetItemText(100, "Alice Brown & Sons");
    w.SetFocusItem(100);
    seam::Key(w, seam::kHome);
    for (int i = 0; i < 5; ++i) {
      const int caret = seam::AccessibleText(w, 100).caret;
      words.push_back(seam::AccessibleTextPiece(w, 100, caret, seam::TextUnit::Word, seam::TextQuery::At).text);
      seam::ControlKey(w, seam::kRight);
    }
  });
  // Each word with the blanks after it, up to where the next one starts.
  EXPECT_EQ(words, (std::vector<std::string>{"Alice ", "Brown ", "& ", "Sons", "Sons"}));
}

}  // namespace
