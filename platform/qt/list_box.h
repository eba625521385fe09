#pragma once
// Internal: the list box control. The keyboard selects: Home, End, the
// arrows and the page keys select the row they move to (the caret row when
// they do not move), Space the caret row, and a typed character the next
// row beginning with it; each such key sends the selection notification,
// moved or not.
// Without "nointegralheight" the box is cut to a whole number of rows;
// with "usetabstops" tab characters in items expand to tab stops. The rows
// are a ListModel of the box's own. Its lines show whole: where the widest
// is wider than the box, the box's font is condensed a little, and what
// still does not fit is reached by a horizontal scroll bar.
#include <QListView>
#include <cstdint>
#include <functional>

#include "platform/qt/list_model.h"

namespace platform {

class ListBox : public QListView {
 public:
  ListBox(QWidget* parent, std::uint32_t style);
  ListModel& Rows() const { return *rows_; }
  int count() const { return rows_->Count(); }
  int currentRow() const { return currentIndex().row(); }  // the caret, -1 for none
  int SelectedRow() const;                                  // -1 for none
  QModelIndex IndexOf(int row) const { return rows_->index(row); }
  // Called after each selection that the keyboard makes.
  void OnKeyboardSelection(std::function<void()> notify) { notify_ = std::move(notify); }
  // Selects one row (-1: none) and makes it the caret, without notifying.
  void SelectRow(int row);
  // The height the template gives the box, border included; the box takes
  // it, cut to whole rows unless told otherwise.
  void SetTemplateHeight(int pixels);
  int RowHeight() const;
  // The width of the widest line in this font (tab stops expanded), and
  // the width the box shows of a line.
  int WidestLine(const QFont& font) const;
  int LineRoom() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void reset() override;
  void changeEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  int RowsShown() const;
  void FitHeight();
  void CaretOnFirstRow();
  void FitLines();
  // Screen readers are told the caret row has the focus, so that they say it.
  void AnnounceCurrentRow();
  ListModel* rows_;
  class LineDelegate* lines_;
  std::uint32_t style_;
  std::function<void()> notify_;
  int templateHeight_ = -1;
};

}  // namespace platform
