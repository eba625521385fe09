#pragma once
// Internal: the single- and multi-line edit controls. Both refuse
// characters that have no Windows-1252 byte, turn typed letters to upper
// case with "uppercase", and take only as much text as they can show
// unless they scroll: a single-line edit without "autohscroll" what fits in
// its width, a multi-line edit without "autovscroll" the lines that fit in
// its height; neither takes more than its limit. A read-only edit takes
// nothing typed or pasted. A typed character that is not taken beeps; a
// paste that does not fit inserts the beginning that does, and beeps. The dialog
// manager's focus (first focus, Tab, Shift+Tab, a mnemonic) selects the
// whole text, so that typing replaces it; a click places the caret.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdint>

namespace platform {

class SingleLineEdit : public QLineEdit {
 public:
  SingleLineEdit(QWidget* parent, std::uint32_t style);
  // Whether the text would show whole in the edit's width, measured with
  // its font inside its frame and text margins.
  bool Fits(const QString& text) const;
  // Where the caret stands, in the edit's coordinates.
  QRect CaretRect() const { return cursorRect(); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  bool Takes(const QString& typed) const;
  void PasteFitting();
  void DeselectQuietly();
};

// A multi-line edit whose limit counts a line break as two characters, as
// the CR LF it becomes.
class MultiLineEdit : public QPlainTextEdit {
 public:
  MultiLineEdit(QWidget* parent, std::uint32_t style);
  void SetLimit(int characters) { limit_ = characters; }
  // Puts the text in place of the selection as a paste would, within the
  // edit's limit and room.
  void InsertAsTyped(const QString& text) { Insert(text, false); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int StoredLength() const;
  QString Admissible(const QString& typed) const;
  // Whether the text, laid out as the edit lays it out, shows whole in
  // its height.
  bool Fits(const QString& text) const;
  void Insert(const QString& typed, bool typedByKey);
  std::uint32_t style_;
  int limit_ = -1;
};

// Selects the whole text of an edit (either kind); other controls are left
// as they are.
void SelectWholeText(QWidget* w);
// The beep of a control that refuses part of what it is given.
void RefusalBeep();

// A typed character as an "uppercase" edit keeps it: its capital, when
// Windows-1252 has one.
QChar UpperCaseTyped(QChar c);

}  // namespace platform
