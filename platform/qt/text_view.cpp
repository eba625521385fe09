/*
 * Shows a long read-only text through an index of line start offsets, and answers screen readers
 * from that same index. SetText builds the index and resets caret, anchor and scrolling; offsets
 * into the text are byte positions, which are also character positions because one byte is one
 * character. The vertical bar counts lines while the horizontal one counts pixels, and painting,
 * hit testing and CharacterRect convert between these and offsets. Caret and selection changes
 * from keyboard, mouse and screen reader go through Select, which stores them, scrolls the caret
 * into sight and sends the accessibility events. Two helpers at the end convert line endings.
 */
#include "platform/qt/text_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "platform/qt/accessibility.h"
#include "platform/qt/test_seam_internal.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/text_room.h"
#include "platform/qt/text_segments.h"

namespace platform {
namespace {

// The room between the box's inside and its text, as Qt's text edits keep it.
constexpr int kMargin = 4;

// Decides how far a double click selects. An apostrophe is no word character here, unlike in the
// screen reader's words: a double click in the first part of "don't" selects "don".
bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == '_'; }

}  // namespace

TextView::TextView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // The vertical bar's unit is a line, not a pixel, so one step is one line.
  verticalScrollBar()->setSingleStep(1);
}

void TextView::SetText(std::string text) {
  // Screen readers take the old and the new text from the event, which must
  // be a text update event: the platform's bridge reads it as one.
  const bool tell = ScreenReaderListening();
  // The old text has to be taken before text_ is replaced. It is converted only when someone
  // listens, since this turns the whole text into a QString.
  const QString removed = tell ? Text(0, Size()) : QString();
  text_ = std::move(text);
  // There is one line even in an empty text. LineOf and the clamps to LineCount() - 1 rely on
  // starts_ never being empty and beginning with 0.
  starts_.assign(1, 0);
  longestLine_ = 0;
  int longest = 0;
  const char* bytes = text_.data();
  const int size = Size();
  for (int i = 0; i < size; ++i) {
    if (bytes[i] != '\n') continue;
    if (i - starts_.back() > longest) {
      longest = i - starts_.back();
      longestLine_ = LineCount() - 1;
    }
    starts_.push_back(i + 1);
  }
  // The last line has no '\n' to close it in the loop, so it is compared here.
  if (size - starts_.back() > longest) longestLine_ = LineCount() - 1;
  caret_ = anchor_ = 0;
  goalColumn_ = -1;
  // The bars take their ranges from the new index and longestLine_, so this must come after both
  // are complete.
  UpdateScrollBars();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
  if (tell) {
    QAccessibleTextUpdateEvent e(this, 0, removed, Text(0, Size()));
    testseam::AccessibilityEvent(&e);
    if (QAccessible::isActive()) QAccessible::updateAccessibility(&e);
  }
  // Called last, so that the callback finds the new text, index and caret in place.
  if (changed_) changed_();
}

// Takes offsets outside the text: both ends are clamped, and an end before the start gives an
// empty string. Only the requested bytes are converted.
QString TextView::Text(int from, int to) const {
  from = std::clamp(from, 0, Size());
  to = std::clamp(to, from, Size());
  return FromAnsi(std::string_view(text_).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

QString TextView::Line(int line) const { return Text(LineStart(line), LineEnd(line)); }

int TextView::LineOf(int offset) const {
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<int>(it - starts_.begin()) - 1;
}

int TextView::LineEnd(int line) const {
  return line + 1 < LineCount() ? starts_[static_cast<std::size_t>(line) + 1] - 1 : Size();
}

// As Qt's text layout sets its lines: the font's height rounded up.
int TextView::LineHeight() const {
  const QFontMetricsF fm(font());
  // At least 1, because VisibleLines, OffsetAt and paintEvent divide by it.
  return std::max(1, static_cast<int>(std::ceil(fm.ascent() + fm.descent())));
}

int TextView::LineRoom() const { return viewport()->width() - 2 * kMargin; }

// Counts whole lines below the top margin: a viewport 104 high with lines of 20 shows 5. The
// minimum of 1 keeps Page Up and Page Down moving in a very low box.
int TextView::VisibleLines() const { return std::max(1, (viewport()->height() - kMargin) / LineHeight()); }

// With a fixed-pitch font the line with the most characters is the widest;
// otherwise every line is measured.
int TextView::TextWidth() const {
  const QFontMetrics fm = fontMetrics();
  const auto width = [&](int line) { return fm.horizontalAdvance(Line(line)); };
  int widest = width(longestLine_);
  if (!QFontInfo(font()).fixedPitch())
    for (int line = 0; line < LineCount(); ++line) widest = std::max(widest, width(line));
  return widest + 2 * kMargin;
}

int TextView::X(int offset) const {
  const int line = LineOf(offset);
  // Measures the line's text up to the offset as one string. Horizontal scrolling is not taken off
  // here; CharacterRect does that.
  return kMargin + fontMetrics().horizontalAdvance(Text(LineStart(line), offset));
}

void TextView::UpdateScrollBars() {
  QScrollBar* v = verticalScrollBar();
  const int shown = VisibleLines();
  // The range ends where the last line stands at the bottom of the box: 100 lines with 20 shown
  // scroll from 0 to 80. A text that fits gets the range 0 to 0.
  v->setRange(0, std::max(0, LineCount() - shown));
  v->setPageStep(shown);
  QScrollBar* h = horizontalScrollBar();
  h->setRange(0, std::max(0, TextWidth() - viewport()->width()));
  h->setPageStep(viewport()->width());
  h->setSingleStep(std::max(1, fontMetrics().averageCharWidth()));
}

QRect TextView::CharacterRect(int offset) const {
  offset = std::clamp(offset, 0, Size());
  const int line = LineOf(offset);
  const int top = kMargin + (line - verticalScrollBar()->value()) * LineHeight();
  // At the text's end there is no character to index, so a blank stands in. It gives the caret's
  // cell there a width, as the average width does for a line break.
  const QChar c = offset < Size() ? Text(offset, offset + 1)[0] : QChar(' ');
  const int width = c == '\n' ? fontMetrics().averageCharWidth() : fontMetrics().horizontalAdvance(c);
  return {X(offset) - horizontalScrollBar()->value(), top, width, LineHeight()};
}

int TextView::OffsetAt(QPoint p) const {
  // Integer division rounds towards zero, so a point just above the first line would count as on
  // it; the extra 1 makes it the line before. With lines of 20, y = -6 gives -10 / 20 = 0, less 1:
  // the line above the first one shown. A drag above the box can scroll up this way.
  const int line =
      std::clamp(verticalScrollBar()->value() + (p.y() - kMargin) / LineHeight() - (p.y() < kMargin ? 1 : 0), 0,
                 LineCount() - 1);
  const int x = p.x() + horizontalScrollBar()->value() - kMargin;
  const QFontMetrics fm = fontMetrics();
  const QString shown = Line(line);
  int at = 0, left = 0;
  for (; at < shown.size(); ++at) {
    const int w = fm.horizontalAdvance(shown[at]);
    // Picks the gap nearest to the point: in characters 8 wide, x = 3 gives offset 0 and x = 4
    // gives offset 1. A point right of the text gives the line's end, before its '\n'.
    if (x < left + w / 2) break;
    left += w;
  }
  return LineStart(line) + at;
}

// Scrolls no further than needed: a line above the box becomes the top one, a line below it the
// bottom one, and nothing moves if the offset is already in sight. The bars limit the values to
// their ranges, so UpdateScrollBars must have run for the current text and font.
void TextView::ShowOffset(int offset) {
  const int line = LineOf(offset);
  QScrollBar* v = verticalScrollBar();
  if (line < v->value()) v->setValue(line);
  else if (line >= v->value() + VisibleLines()) v->setValue(line - VisibleLines() + 1);
  QScrollBar* h = horizontalScrollBar();
  const int x = X(offset);
  const int room = viewport()->width();
  // Keeping the margin in view brings the bar back to 0 when the caret reaches a line's start,
  // where x equals kMargin.
  if (x - kMargin < h->value()) h->setValue(x - kMargin);
  else if (x + kMargin > h->value() + room) h->setValue(x + kMargin - room);
}

// The caret may lie before the anchor, as after selecting backwards; users of the range order the
// two themselves. Both are stored before any event goes out, so a screen reader that asks back
// gets the new values.
void TextView::Select(int anchor, int caret) {
  anchor = std::clamp(anchor, 0, Size());
  caret = std::clamp(caret, 0, Size());
  const bool selectionChanged = anchor != anchor_ || caret != caret_;
  const bool caretMoved = caret != caret_;
  anchor_ = anchor;
  caret_ = caret;
  ShowOffset(caret_);
  viewport()->update();
  if (!QAccessible::isActive()) return;
  if (caretMoved) {
    QAccessibleTextCursorEvent e(this, caret_);
    QAccessible::updateAccessibility(&e);
  }
  if (selectionChanged) {
    QAccessibleTextSelectionEvent e(this, std::min(anchor_, caret_), std::max(anchor_, caret_));
    e.setCursorPosition(caret_);
    QAccessible::updateAccessibility(&e);
  }
}

QString TextView::SelectedText() const { return Text(std::min(anchor_, caret_), std::max(anchor_, caret_)); }

void TextView::MoveCaret(int offset, bool extend) {
  // The column is forgotten on each move, so keyPressEvent sets it again after calling this for a
  // vertical one.
  goalColumn_ = -1;
  Select(extend ? anchor_ : offset, offset);
}

void TextView::Copy() const {
  // Without a selection the clipboard keeps what it holds.
  if (anchor_ != caret_) QApplication::clipboard()->setText(SelectedText());
}

void TextView::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  const QFontMetrics fm = fontMetrics();
  const qreal ascent = QFontMetricsF(font()).ascent();
  const QPalette& pal = palette();
  const int height = LineHeight();
  const int dx = kMargin - horizontalScrollBar()->value();
  const int first = verticalScrollBar()->value();
  const int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
  const int top = e->rect().top(), bottom = e->rect().bottom();
  p.setPen(pal.color(QPalette::Text));
  for (int line = first + std::max(0, (top - kMargin) / height); line < LineCount(); ++line) {
    const int y = kMargin + (line - first) * height;
    if (y > bottom) break;
    const int start = LineStart(line), end = LineEnd(line);
    const QString shown = Line(line);
    p.drawText(QPointF(dx, y + ascent), shown);
    // The selected part of the line, the line break as a blank cell.
    const int selFrom = std::max(from, start), selTo = std::min(to, end + (line + 1 < LineCount() ? 1 : 0));
    // The selected part is painted over the line already drawn. For a line "ab" at offset 0 with 1
    // to 3 selected, part is "b" and its '\n', and the '\n' adds one average character width to
    // the bar.
    if (selFrom < selTo) {
      const int left = dx + fm.horizontalAdvance(shown.left(selFrom - start));
      const QString part = shown.mid(selFrom - start, selTo - selFrom);
      const int width = fm.horizontalAdvance(part) + (selTo > end ? fm.averageCharWidth() : 0);
      p.fillRect(left, y, width, height, pal.brush(QPalette::Highlight));
      p.setPen(pal.color(QPalette::HighlightedText));
      p.drawText(QPointF(left, y + ascent), part);
      // The next lines are drawn with this pen, so the normal colour has to come back.
      p.setPen(pal.color(QPalette::Text));
    }
  }
  if (hasFocus()) {
    const QRect caret = CharacterRect(caret_);
    p.fillRect(caret.left(), caret.top(), 1, caret.height(), pal.color(QPalette::Text));
  }
}

void TextView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The room for a line is known once the box is laid out: the font is
  // fitted to it again.
  FitTextToRoom(this);
  // Needed even if the font stays the same, because the number of visible lines and the horizontal
  // range depend on the viewport's size; after the fitting, so that they are measured in the final
  // font.
  UpdateScrollBars();
}

// The distances are ignored and everything is repainted, since a vertical step is a line and not a
// pixel.
void TextView::scrollContentsBy(int, int) { viewport()->update(); }

void TextView::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  // Line height, visible lines and text width are all computed from the font, so the ranges have
  // to follow it.
  if (e->type() == QEvent::FontChange) {
    UpdateScrollBars();
    viewport()->update();
  }
}

void TextView::keyPressEvent(QKeyEvent* e) {
  if (e == QKeySequence::Copy || (e->key() == Qt::Key_Insert && e->modifiers() == Qt::ControlModifier)) {
    Copy();
    return;
  }
  if (e == QKeySequence::SelectAll) {
    Select(0, Size());
    return;
  }
  const bool extend = e->modifiers() & Qt::ShiftModifier;
  const bool control = e->modifiers() & Qt::ControlModifier;
  const int line = LineOf(caret_);
  // Up and down keep to the column the caret last went to across lines.
  const int column = goalColumn_ >= 0 ? goalColumn_ : caret_ - LineStart(line);
  // The target line is limited to the text and the column to that line's length. From column 10,
  // Down onto a line of 3 characters puts the caret at 3; goalColumn_ stays 10, so the next Down
  // onto a long line returns to column 10.
  const auto onLine = [&](int to) {
    to = std::clamp(to, 0, LineCount() - 1);
    return std::min(LineStart(to) + column, LineEnd(to));
  };
  const bool vertical = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp ||
                        e->key() == Qt::Key_PageDown;
  const int size = Size();
  // Stays -1 for keys that do not move the caret; every real target is 0 or more.
  int to = -1;
  switch (e->key()) {
    case Qt::Key_Left: to = std::max(0, caret_ - 1); break;
    case Qt::Key_Right: to = std::min(size, caret_ + 1); break;
    case Qt::Key_Up: to = onLine(line - 1); break;
    case Qt::Key_Down: to = onLine(line + 1); break;
    case Qt::Key_PageUp: to = onLine(line - VisibleLines()); break;
    case Qt::Key_PageDown: to = onLine(line + VisibleLines()); break;
    case Qt::Key_Home: to = control ? 0 : LineStart(line); break;
    case Qt::Key_End: to = control ? size : LineEnd(line); break;
    default: break;
  }
  if (to < 0) {
    e->ignore();  // the dialog's keys (Enter, Esc, Tab, mnemonics) go on
    return;
  }
  MoveCaret(to, extend);
  // Must follow MoveCaret, which clears the goal column. A horizontal move leaves it cleared.
  goalColumn_ = vertical ? column : -1;
}

void TextView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  MoveCaret(OffsetAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
}

void TextView::mouseMoveEvent(QMouseEvent* e) {
  // The anchor stays where the button went down. Points outside the viewport are accepted by
  // OffsetAt, and Select then scrolls to the offset found.
  if (e->buttons() & Qt::LeftButton) MoveCaret(OffsetAt(e->position().toPoint()), true);
}

void TextView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const int at = OffsetAt(e->position().toPoint());
  const int line = LineOf(at);
  const QString shown = Line(line);
  // Grows from the clicked gap to both sides within the line. Between two characters that belong
  // to no word, both ends stay put and the selection is empty.
  int from = at - LineStart(line), to = from;
  while (from > 0 && IsWordCharacter(shown[from - 1])) --from;
  while (to < shown.size() && IsWordCharacter(shown[to])) ++to;
  Select(LineStart(line) + from, LineStart(line) + to);
}

void TextView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  // The caret is painted only while the view has the focus, so a change of focus needs a repaint.
  viewport()->update();
}

void TextView::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

// --- for screen readers -------------------------------------------------

namespace {

// Read-only text that a screen reader reads by character, word or line at
// the caret, with the caret and the selection it may set.
class AccessibleTextView : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleTextView(TextView* v) : QAccessibleWidget(v, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast is needed because the result is an untyped pointer: the text interface is the
    // second base class and has its own address within the object.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return View()->Text(0, View()->Size());
    return QAccessibleWidget::text(t);
  }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // The view has at most one selection, with index 0. For another index, or with no selection,
    // the caller gets 0 and 0.
    if (index != 0 || View()->Anchor() == View()->Caret()) return;
    *start = std::min(View()->Anchor(), View()->Caret());
    *end = std::max(View()->Anchor(), View()->Caret());
  }
  int selectionCount() const override { return View()->Anchor() == View()->Caret() ? 0 : 1; }
  // With only one selection to hold, adding one replaces the current one.
  void addSelection(int start, int end) override { View()->Select(start, end); }
  void removeSelection(int index) override {
    if (index == 0) View()->Select(View()->Caret(), View()->Caret());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) View()->Select(start, end);
  }
  int cursorPosition() const override { return View()->Caret(); }
  void setCursorPosition(int position) override { View()->Select(position, position); }
  QString text(int start, int end) const override { return View()->Text(start, end); }
  int characterCount() const override { return View()->Size(); }
  QRect characterRect(int offset) const override {
    const QRect r = View()->CharacterRect(offset);
    return QRect(View()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return View()->OffsetAt(View()->viewport()->mapFromGlobal(point));
  }
  void scrollToSubstring(int start, int end) override {
    // The end is shown first and the start last, so the start stays in sight when the two do not
    // fit together.
    View()->ShowOffset(end);
    View()->ShowOffset(start);
  }
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    (void)offset;
    return {};
  }

  // Every piece from the view's own line index: a word, a sentence or a
  // paragraph (a line here) never runs past its line, so a listing of
  // thousands of lines is never converted whole for one query.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Piece(SpanAt(offset, type), start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const TextSpan here = SpanAt(offset, type);
    if (type == QAccessible::NoBoundary || here.start <= 0) return Piece({0, 0}, start, end);
    // The offset just before this piece lies in the previous one. In "ab\ncd" the line at offset 4
    // starts at 3, so offset 2 is looked up and gives 0 to 3.
    return Piece(SpanAt(here.start - 1, type), start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    const int n = characterCount();
    const TextSpan here = SpanAt(offset, type);
    if (type == QAccessible::NoBoundary || here.end >= n) return Piece({n, n}, start, end);
    return Piece(SpanAt(here.end, type), start, end);
  }

 private:
  TextView* View() const { return static_cast<TextView*>(widget()); }
  TextSpan SpanAt(int offset, QAccessible::TextBoundaryType type) const {
    const int n = characterCount();
    // -2 stands for the caret and has to be replaced before the clamp, which would turn it into 0.
    if (offset == -2) offset = View()->Caret();
    const int at = std::clamp(offset, 0, n);
    if (type == QAccessible::NoBoundary) return {0, n};
    if (type == QAccessible::CharBoundary) return at < n ? TextSpan{at, at + 1} : TextSpan{n, n};
    // The end of the text belongs to the last line.
    const int line = View()->LineOf(at < n || n == 0 ? at : n - 1);
    const int from = View()->LineStart(line);
    const int to = std::min(View()->LineEnd(line) + 1, n);  // with its line break
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) return {from, to};
    // Only this line is converted and searched, with offsets counted from its start. In "ab\ncd
    // ef", the word at offset 6 is looked up in "cd ef" at 3, found as 3 to 5 and returned as 6 to
    // 8. No line starts are passed, since line queries were answered above.
    const TextSpan inLine = platform::SpanAt(text(from, to), {}, std::min(at, to) - from, type);
    return {from + inLine.start, from + inLine.end};
  }
  QString Piece(TextSpan s, int* start, int* end) const {
    *start = s.start;
    *end = s.end;
    return text(s.start, s.end);
  }
};

}  // namespace

QAccessibleInterface* NewAccessibleTextView(TextView* view) { return new AccessibleTextView(view); }

// Drops a '\r' only when a '\n' follows directly; a lone one stays in the text. "a\r\r\nb" becomes
// "a\r\nb".
std::string ViewLines(std::string_view crLfLines) {
  std::string out;
  out.reserve(crLfLines.size());
  for (std::size_t i = 0; i < crLfLines.size(); ++i)
    if (crLfLines[i] != '\r' || i + 1 == crLfLines.size() || crLfLines[i + 1] != '\n') out += crLfLines[i];
  return out;
}

// Puts a '\r' before every '\n' without looking at what precedes it, so the input must have plain
// '\n' endings: "a\r\nb" would become "a\r\r\nb". ViewLines undoes the change exactly.
std::string ProgramLines(std::string_view lfLines) {
  std::string out;
  out.reserve(lfLines.size() + lfLines.size() / 32);
  for (const char c : lfLines) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace platform
