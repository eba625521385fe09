#pragma once
// Internal: a read-only view of a long multi-line text (the report
// listing). The text is held as it came, in Windows-1252 (one byte, one
// character), in one string with the offset of each line;
// only the lines in sight are laid out and painted, so a text of tens of
// thousands of lines shows as quickly as a screenful. It scrolls both ways
// (the horizontal bar when a line is wider than the box), has a caret the
// arrow keys move, selection by keyboard and mouse, and copy; nothing in it
// can be changed by the user.
#include <QAbstractScrollArea>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAccessibleInterface;

namespace platform {

class TextView : public QAbstractScrollArea {
 public:
  explicit TextView(QWidget* parent);

  // Windows-1252, lines ending in '\n'. Puts the caret at the start and
  // scrolls there.
  void SetText(std::string text);
  const std::string& Bytes() const { return text_; }
  int Size() const { return static_cast<int>(text_.size()); }
  QString Text(int from, int to) const;  // characters [from, to)
  void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

  int LineCount() const { return static_cast<int>(starts_.size()); }
  // The line of the most characters (the widest in a fixed-pitch font).
  int LongestLine() const { return longestLine_; }
  QString Line(int line) const;
  // The width a line may have and show whole: the viewport less the
  // margins on each side.
  int LineRoom() const;
  int LineOf(int offset) const;
  int LineStart(int line) const { return starts_[static_cast<std::size_t>(line)]; }
  int LineEnd(int line) const;  // the offset of its '\n', or of the text's end
  int Caret() const { return caret_; }
  int Anchor() const { return anchor_; }
  // Selects from anchor to caret (equal: no selection) and shows the caret.
  void Select(int anchor, int caret);
  QString SelectedText() const;
  // The character cell of an offset, in the viewport's coordinates.
  QRect CharacterRect(int offset) const;
  int OffsetAt(QPoint viewportPoint) const;
  void ShowOffset(int offset);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  int LineHeight() const;
  int VisibleLines() const;
  int TextWidth() const;
  int X(int offset) const;  // in the text's coordinates, margin included
  void UpdateScrollBars();
  void MoveCaret(int offset, bool extend);
  void Copy() const;

  std::string text_;
  std::vector<int> starts_{0};
  int longestLine_ = 0;  // the line with the most characters
  int caret_ = 0, anchor_ = 0;
  int goalColumn_ = -1;  // none
  std::function<void()> changed_;
};

QAccessibleInterface* NewAccessibleTextView(TextView* view);

// The program's texts end their lines in CR LF, the view's in LF.
std::string ViewLines(std::string_view crLfLines);
std::string ProgramLines(std::string_view lfLines);

}  // namespace platform
