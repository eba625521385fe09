/*
 * Answers a screen reader's questions about the text, caret, selection and character positions of
 * one-line and multi-line edits, and carries out the changes it asks for. A shared base implements
 * Qt's two text interfaces on a few virtual hooks, which one subclass for each kind of edit fills
 * from its widget. Text, caret and selection are fetched from the widget at each call, so no copy
 * here can go stale. Offsets count UTF-16 units of the string that Whole returns, and words,
 * sentences and lines are cut from that string.
 */
#include "platform/qt/accessible_edits.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "platform/qt/edits.h"
#include "platform/qt/text_segments.h"

namespace platform {
namespace {

// The parts every edit shares; each kind says how its widget holds them.
class AccessibleEditBase : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit AccessibleEditBase(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

  // Qt reaches the two text interfaces through this call. The pointer leaves as void*, so it must
  // first be cast to the exact base: the bases lie at different addresses within the object.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Whole();
    return QAccessibleWidget::text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override {
    // Goes through Replace over the full range, so a read-only edit keeps its text.
    if (t == QAccessible::Value) Replace(0, characterCount(), text);
    else QAccessibleWidget::setText(t, text);
  }

  // --- the text interface
  QString text(int start, int end) const override {
    const QString whole = Whole();
    const int n = static_cast<int>(whole.size());
    // A negative end means the end of the text. End is bounded first because start is then clamped
    // to it: in "hello", (3, -1) gives "lo" and (4, 2) becomes an empty piece at 2.
    if (end < 0 || end > n) end = n;
    start = std::clamp(start, 0, end);
    return whole.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Whole().size()); }
  int cursorPosition() const override { return Caret(); }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    int from = 0, to = 0;
    Selected(&from, &to);
    // An edit has at most one selection, so an index other than 0 answers 0 and 0, as an empty
    // selection does.
    if (index != 0 || from == to) return;
    *start = from;
    *end = to;
  }
  int selectionCount() const override {
    int from = 0, to = 0;
    Selected(&from, &to);
    return from == to ? 0 : 1;
  }
  // With room for a single selection, adding one replaces the present one.
  void addSelection(int start, int end) override { Select(start, end); }
  void removeSelection(int index) override {
    if (index == 0) Select(Caret(), Caret());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) Select(start, end);
  }
  void setCursorPosition(int position) override { Select(position, position); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    // The whole text counts as one run without attributes, whatever the offset.
    return {};
  }
  void scrollToSubstring(int, int) override {}
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    // The line starts are worked out anew for each query, even one for a word; in a multi-line
    // edit that walks every paragraph.
    return TextAtOffset(Whole(), LineStarts(), Resolved(offset), type, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return TextBeforeOffset(Whole(), LineStarts(), Resolved(offset), type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return TextAfterOffset(Whole(), LineStarts(), Resolved(offset), type, start, end);
  }

  // --- the editable text interface, through the edit's own rules
  void deleteText(int start, int end) override { Replace(start, end, QString()); }
  void insertText(int offset, const QString& text) override { Replace(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override { Replace(start, end, text); }

 protected:
  virtual QString Whole() const = 0;
  virtual int Caret() const = 0;
  virtual void Selected(int* from, int* to) const = 0;
  // The caret may lie before the anchor, and both kinds keep that direction. They also clamp the
  // two offsets, so callers pass them on unchecked.
  virtual void Select(int anchor, int caret) = 0;
  // Offsets at which lines begin, ascending and never empty: an empty text still gives 0.
  virtual std::vector<int> LineStarts() const = 0;
  // Puts `text` in place of [start, end) as typing would, within the edit's
  // limits; nothing in a read-only edit.
  virtual void Replace(int start, int end, const QString& text) = 0;

 private:
  // Qt's -2 asks for the caret.
  int Resolved(int offset) const { return offset == -2 ? Caret() : offset; }
};

class AccessibleLineEdit : public AccessibleEditBase {
 public:
  explicit AccessibleLineEdit(SingleLineEdit* e) : AccessibleEditBase(e) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Edit()->isReadOnly();
    s.readOnly = Edit()->isReadOnly();
    s.multiLine = false;
    s.selectableText = true;
    s.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    return s;
  }
  QRect characterRect(int offset) const override {
    const QString shown = Whole();
    const QFontMetrics fm = Edit()->fontMetrics();
    // The cursor's rectangle tells how far the text is scrolled.
    const QRect caret = Edit()->CaretRect();
    const int caretX = caret.center().x();
    // Where offset 0 would be drawn, negative once the text is scrolled. With the caret at x 50
    // and 80 pixels of text before it, left is -30, and a character with 40 pixels before it
    // starts at 10.
    const int left = caretX - fm.horizontalAdvance(shown.left(Edit()->cursorPosition()));
    const int at = std::clamp(offset, 0, static_cast<int>(shown.size()));
    const int x = left + fm.horizontalAdvance(shown.left(at));
    // At the end of the text there is no character to measure, so the width is one pixel.
    const int w = at < shown.size() ? fm.horizontalAdvance(shown[at]) : 1;
    const QRect r(x, caret.top(), w, caret.height());
    return QRect(Edit()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
  }

 protected:
  // One bullet for each UTF-16 unit keeps the length, so caret and selection offsets fit the
  // bullets too.
  QString Whole() const override {
    // A password box reads as its bullets, never its text.
    return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString(Edit()->text().size(), QChar(0x2022));
  }
  int Caret() const override { return Edit()->cursorPosition(); }
  void Selected(int* from, int* to) const override {
    *from = *to = Caret();
    // Qt gives -1 as the selection's start when nothing is selected, so that case leaves with both
    // ends at the caret.
    if (!Edit()->hasSelectedText()) return;
    *from = static_cast<int>(Edit()->selectionStart());
    *to = *from + static_cast<int>(Edit()->selectedText().size());
  }
  void Select(int anchor, int caret) override {
    const int n = static_cast<int>(Edit()->text().size());
    anchor = std::clamp(anchor, 0, n);
    caret = std::clamp(caret, 0, n);
    // A selection from 5 back to 2 becomes start 5, length -3, which leaves the caret at 2.
    // Setting the cursor also drops any selection.
    if (anchor == caret) Edit()->setCursorPosition(caret);
    else Edit()->setSelection(anchor, caret - anchor);
  }
  std::vector<int> LineStarts() const override { return {0}; }
  void Replace(int start, int end, const QString& text) override {
    if (Edit()->isReadOnly()) return;
    const int n = static_cast<int>(Edit()->text().size());
    end = std::clamp(end, 0, n);
    start = std::clamp(start, 0, end);
    // The insertion takes the place of what is selected, so an empty text deletes the range and an
    // empty range just inserts.
    Edit()->setSelection(start, end - start);
    Edit()->insert(text);
  }

 private:
  SingleLineEdit* Edit() const { return static_cast<SingleLineEdit*>(widget()); }
};

class AccessiblePlainEdit : public AccessibleEditBase {
 public:
  explicit AccessiblePlainEdit(MultiLineEdit* e) : AccessibleEditBase(e) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Edit()->isReadOnly();
    s.readOnly = Edit()->isReadOnly();
    s.multiLine = true;
    s.selectableText = true;
    return s;
  }
  QRect characterRect(int offset) const override {
    QTextCursor c(Edit()->document());
    c.setPosition(std::clamp(offset, 0, characterCount()));
    QRect r = Edit()->cursorRect(c);
    r.setWidth(std::max(1, Edit()->fontMetrics().averageCharWidth()));
    // The cursor's rectangle is in viewport coordinates; mapping from the edit itself would be off
    // by its frame.
    return QRect(Edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Edit()->cursorForPosition(Edit()->viewport()->mapFromGlobal(point)).position();
  }

 protected:
  // Each paragraph break reads as one newline, so offsets in this string equal the document
  // positions that cursors use.
  QString Whole() const override { return Edit()->toPlainText(); }
  int Caret() const override { return Edit()->textCursor().position(); }
  void Selected(int* from, int* to) const override {
    const QTextCursor c = Edit()->textCursor();
    *from = c.selectionStart();
    *to = c.selectionEnd();
  }
  void Select(int anchor, int caret) override {
    const int n = characterCount();
    QTextCursor c = Edit()->textCursor();
    // This moves anchor and caret together, the next call the caret alone. The cursor is a copy,
    // so the edit changes only at setTextCursor.
    c.setPosition(std::clamp(anchor, 0, n));
    c.setPosition(std::clamp(caret, 0, n), QTextCursor::KeepAnchor);
    Edit()->setTextCursor(c);
  }
  // The lines as the edit lays them out: each paragraph's wrapped lines;
  // a paragraph not laid out yet counts as one line.
  std::vector<int> LineStarts() const override {
    std::vector<int> starts;
    for (QTextBlock b = Edit()->document()->begin(); b.isValid(); b = b.next()) {
      const QTextLayout* layout = b.layout();
      const int lines = layout ? layout->lineCount() : 0;
      if (lines == 0) starts.push_back(b.position());
      // textStart counts from the paragraph's start: a paragraph at 10 whose second line begins at
      // its character 7 gives 10 and 17.
      for (int i = 0; i < lines; ++i) starts.push_back(b.position() + layout->lineAt(i).textStart());
    }
    if (starts.empty()) starts.push_back(0);
    return starts;
  }
  void Replace(int start, int end, const QString& text) override {
    // Tested before Select, so a refused change leaves the user's selection alone.
    if (Edit()->isReadOnly()) return;
    Select(start, end);
    Edit()->InsertAsTyped(text);
  }

 private:
  MultiLineEdit* Edit() const { return static_cast<MultiLineEdit*>(widget()); }
};

}  // namespace

// The pointer's type picks the class, and the static_cast in each Edit() rests on that.
QAccessibleInterface* NewAccessibleEdit(SingleLineEdit* edit) { return new AccessibleLineEdit(edit); }
QAccessibleInterface* NewAccessibleEdit(MultiLineEdit* edit) { return new AccessiblePlainEdit(edit); }

}  // namespace platform
