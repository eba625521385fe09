#include "platform/qt/edits.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QValidator>
#include <climits>

#include "platform/dialog_template.h"
#include "platform/qt/test_seam_internal.h"
#include "platform/qt/text_codec.h"

namespace platform {
namespace {

// The space a line edit keeps on each side between its contents rectangle
// and its text.
constexpr int kLineEditTextSideMargin = 2;

// Checks what a single-line edit would hold after each change: only
// Windows-1252 characters on one line, capitals in an "uppercase" edit, and
// without "autohscroll" nothing wider than the edit.
class EditValidator : public QValidator {
 public:
  EditValidator(SingleLineEdit* edit, std::uint32_t style) : QValidator(edit), edit_(edit), style_(style) {}

  // Capitals are written back through the input reference before the width is measured, since they
  // are often wider than the letters typed. Returning Invalid makes QLineEdit take back the typed
  // change.
  State validate(QString& input, int&) const override {
    for (QChar& c : input) {
      if (!IsAnsiRepresentable(c) || c == QChar('\n') || c == QChar('\r')) return Invalid;
      if (style_ & kUpperCase) c = UpperCaseTyped(c);
    }
    if (!(style_ & kAutoHScroll) && !edit_->Fits(input)) return Invalid;
    return Acceptable;
  }

 private:
  SingleLineEdit* edit_;
  std::uint32_t style_;
};

}  // namespace

void SelectWholeText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->selectAll();
}

void RefusalBeep() {
  QApplication::beep();
  testseam::Beeped();
}

QChar UpperCaseTyped(QChar c) {
  QChar upper = c.toUpper();
  // The micro sign's capital is a Greek letter that Windows-1252 lacks, so it stays as typed.
  return IsAnsiRepresentable(upper) ? upper : c;
}

// --- single-line edit --------------------------------------------------

SingleLineEdit::SingleLineEdit(QWidget* parent, std::uint32_t style) : QLineEdit(parent) {
  setValidator(new EditValidator(this, style));
}

bool SingleLineEdit::Fits(const QString& text) const {
  QStyleOptionFrame frame;
  initStyleOption(&frame);
  QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
  contents = contents.marginsRemoved(textMargins());
  int room = contents.width() - 2 * kLineEditTextSideMargin;
  QString shown = text;
  if (echoMode() == Password)
    shown = QString(text.size(), QChar(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &frame, this)));
  return fontMetrics().horizontalAdvance(shown) <= room;
}

// The clipboard's text up to its first line break, without the characters
// Windows-1252 lacks, as long a beginning of it as the edit takes in place
// of its selection; a beep when that is not all of it.
void SingleLineEdit::PasteFitting() {
  if (isReadOnly()) return;
  QString pasted = QApplication::clipboard()->text();
  // Without a line break indexOf gives -1, and left(-1) keeps the whole string.
  pasted = pasted.left(pasted.indexOf(QRegularExpression("[\\r\\n]")));
  pasted.removeIf([](QChar c) { return !IsAnsiRepresentable(c); });
  const QString before = text();
  const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
  const qsizetype replaced = hasSelectedText() ? selectedText().size() : 0;
  auto accepts = [&](qsizetype n) {
    QString t = QString(before).replace(from, replaced, pasted.left(n));
    if (t.size() > maxLength()) return false;
    int pos = 0;
    return validator()->validate(t, pos) == QValidator::Acceptable;
  };
  qsizetype low = 0, high = pasted.size();
  while (low < high) {
    // Rounding up guarantees progress: with low 3 and high 4, mid is 4, whereas rounding down
    // would give 3 and repeat forever once accepted. For 5 characters of which 3 fit, the tries
    // are 3, then 4, ending at 3.
    const qsizetype mid = low + (high - low + 1) / 2;
    if (accepts(mid)) low = mid;
    else high = mid - 1;
  }
  if (low > 0 || replaced > 0) insert(pasted.left(low));
  if (low < pasted.size()) RefusalBeep();
}

// Whether the edit takes this typed text in place of its selection (or at
// its caret): within its limit, and as its validator allows.
bool SingleLineEdit::Takes(const QString& typed) const {
  const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
  const qsizetype replaced = hasSelectedText() ? selectedText().size() : 0;
  QString after = QString(text()).replace(from, replaced, typed);
  if (after.size() > maxLength()) return false;
  int pos = 0;
  return validator()->validate(after, pos) != QValidator::Invalid;
}

void SingleLineEdit::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    PasteFitting();
    e->accept();
    return;
  }
  // A typed character the edit cannot take (past its limit, wider than
  // its box, or without a Windows-1252 byte) is refused with a beep, so
  // that nobody types on unaware that nothing is kept.
  const QString typed = e->text();
  const bool typing = !typed.isEmpty() && typed[0].isPrint() &&
                      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (typing && !isReadOnly() && !Takes(typed)) {
    RefusalBeep();
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

// Leaving the edit drops its selection without telling screen readers, as
// the old platform's edits hid theirs: a screen reader would otherwise
// hear "unselected" each time the focus leaves a field whose text the
// dialog manager's focus had selected. (The line edit tells of a changed
// selection through its text control's signal, quiet for this.)
void SingleLineEdit::focusOutEvent(QFocusEvent* e) {
  const bool leaving = e->reason() != Qt::PopupFocusReason;
  QFocusEvent keepSelection(QEvent::FocusOut, leaving ? Qt::ActiveWindowFocusReason : e->reason());
  QLineEdit::focusOutEvent(&keepSelection);
  if (leaving && hasSelectedText()) DeselectQuietly();
}

void SingleLineEdit::DeselectQuietly() {
  QObject* control = nullptr;
  for (QObject* child : children())
    if (child->inherits("QWidgetLineControl")) control = child;
  QSignalBlocker quiet(control);
  deselect();
  update();
}

void SingleLineEdit::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menu = createStandardContextMenu();
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String("edit-paste")) {
      // Qt's own paste must be detached first, or the action would paste twice.
      QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
      QObject::connect(a, &QAction::triggered, this, [this] { PasteFitting(); });
    }
  // popup() returns at once, so the menu has to delete itself on closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

// --- multi-line edit ---------------------------------------------------

MultiLineEdit::MultiLineEdit(QWidget* parent, std::uint32_t style) : QPlainTextEdit(parent), style_(style) {}

int MultiLineEdit::StoredLength() const {
  // Plain text holds each break as one character, so "ab" and "cd" on two lines give 5 + 1 = 6.
  QString t = toPlainText();
  return static_cast<int>(t.size() + t.count('\n'));
}

namespace {

// A selection's length as stored: its line breaks (paragraph separators
// in the selection's text) are CR LF, two characters.
int StoredSelectionLength(const QTextCursor& c) {
  const QString t = c.selectedText();
  return static_cast<int>(t.size() + t.count(QChar::ParagraphSeparator));
}

}  // namespace

QString MultiLineEdit::Admissible(const QString& typed) const {
  QString out;
  // The selection is about to be replaced, so its length counts as free: limit 10, 9 stored and 3
  // selected leave 4.
  int room = limit_ < 0 ? INT_MAX : limit_ - StoredLength() + StoredSelectionLength(textCursor());
  for (QChar c : typed) {
    if (c == QChar::ParagraphSeparator || c == '\r') c = '\n';
    if (c != '\n' && !IsAnsiRepresentable(c)) continue;
    int cost = c == '\n' ? 2 : 1;
    // Stopping, not skipping, keeps the result a beginning: with room 1 a line break ends it, and
    // no later letter slips in.
    if (cost > room) break;
    room -= cost;
    out += (style_ & kUpperCase) ? UpperCaseTyped(c) : c;
  }
  if (style_ & kAutoVScroll) return out;
  // The longest beginning of it that still shows whole.
  QTextCursor at = textCursor();
  // Cursor positions can index this string because a paragraph break takes one position in both.
  QString text = toPlainText();
  auto withPrefix = [&](qsizetype n) {
    return QString(text).replace(at.selectionStart(), at.selectionEnd() - at.selectionStart(), out.left(n));
  };
  qsizetype low = 0, high = out.size();
  while (low < high) {
    qsizetype mid = low + (high - low + 1) / 2;
    if (Fits(withPrefix(mid))) low = mid;
    else high = mid - 1;
  }
  return out.left(low);
}

bool MultiLineEdit::Fits(const QString& text) const {
  const QTextDocument* doc = document();
  QTextOption option = doc->defaultTextOption();
  qreal margin = doc->documentMargin();
  qreal width = lineWrapMode() == NoWrap ? qreal(INT_MAX) : viewport()->width() - 2 * margin;
  qreal height = margin;
  for (QString paragraph : text.split('\n')) {
    // Blanks at the end of a line would hang past the edge unseen: they
    // are measured as blanks that stay with the word before them, so that
    // a full box takes no more of them.
    for (qsizetype i = paragraph.size(); i > 0 && paragraph[i - 1] == ' '; --i) paragraph[i - 1] = QChar::Nbsp;
    QTextLayout layout(paragraph, doc->defaultFont());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width);
      height += line.height();
    }
    layout.endLayout();
  }
  return height <= viewport()->height();
}

void MultiLineEdit::Insert(const QString& given, bool typedByKey) {
  QString typed = given;
  typed.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QString ok = Admissible(typed);
  if (!ok.isEmpty()) textCursor().insertText(ok);
  // Running out of room beeps; so does a typed character without a
  // Windows-1252 byte, while such characters in a paste are dropped
  // without a word.
  QString representable = typed;
  representable.removeIf([](QChar c) { return c != '\n' && c != '\r' && c != QChar::ParagraphSeparator && !IsAnsiRepresentable(c); });
  if (ok.size() < representable.size() || (typedByKey && representable.isEmpty())) RefusalBeep();
}


void MultiLineEdit::keyPressEvent(QKeyEvent* e) {
  QString typed = e->text();
  bool isBreak = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (isBreak) typed = "\n";
  bool isTyping = !typed.isEmpty() && (typed[0].isPrint() || isBreak) && !(e->modifiers() & Qt::ControlModifier);
  if (isTyping && !isReadOnly()) {
    Insert(typed, true);
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void MultiLineEdit::insertFromMimeData(const QMimeData* source) {
  if (!isReadOnly() && source->hasText()) Insert(source->text(), false);
}

}  // namespace platform
