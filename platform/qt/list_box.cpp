#include "platform/qt/list_box.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <algorithm>

#include "platform/dialog_template.h"
#include "platform/qt/list_keys.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/test_seam_internal.h"
#include "platform/qt/text_room.h"
#include "platform/window.h"

namespace platform {
namespace {

// Tab stops every 32 dialog units (eight average characters of the dialog
// font), measured from the item's text margin.
constexpr int kTabStopDialogUnits = 32;

int TextMargin(const QWidget* w) {
  QStyle* style = w ? w->style() : QApplication::style();
  return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
}

int TabStopDistance() { return DialogUnitsToPixels(0, 0, kTabStopDialogUnits, 0).Width(); }

}  // namespace

// Draws items as the style does, with a list of "usetabstops" expanding
// the text's tab characters to the list's tab stops. A line needs the
// style's margin on its left only: its last character may touch the right
// edge. Every row is as wide as the widest line, so that a line wider than
// the box can be scrolled to.
class LineDelegate : public QStyledItemDelegate {
 public:
  LineDelegate(QObject* parent, bool tabStops) : QStyledItemDelegate(parent), tabStops_(tabStops) {}
  void SetLineWidth(int pixels) { lineWidth_ = pixels; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (lineWidth_ > 0) size.setWidth(lineWidth_ + TextMargin(option.widget));
    return size;
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
    const int margin = TextMargin(w);
    QRect textRect = opt.rect.adjusted(margin, 0, 0, 0);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    if (tabStops_) layout.setTabStopDistance(TabStopDistance());
    bool selected = (opt.state & QStyle::State_Selected) != 0;
    p->save();
    p->setClipRect(textRect);
    p->setFont(opt.font);
    p->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(textRect, text, layout);
    p->restore();
  }

 private:
  bool tabStops_;
  int lineWidth_ = 0;
};

ListBox::ListBox(QWidget* parent, std::uint32_t style)
    : QListView(parent), rows_(new ListModel(this)), lines_(new LineDelegate(this, (style & kUseTabStops) != 0)), style_(style) {
  setModel(rows_);
  setItemDelegate(lines_);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int ListBox::WidestLine(const QFont& font) const {
  // The lines are in the fixed-pitch list font: the longest is the widest.
  const int longest = rows_->LongestRow();
  if (longest < 0) return 0;
  const QString text = rows_->ShownText(longest);
  QFontMetrics m(font, this);
  if (!(style_ & kUseTabStops)) return m.horizontalAdvance(text);
  return m.size(Qt::TextExpandTabs | Qt::TextSingleLine, text, TabStopDistance()).width();
}

int ListBox::LineRoom() const {
  // Room for the vertical scroll bar is kept whether or not it shows, so
  // that the font does not change as rows come and go.
  int room = width() - 2 * frameWidth() - TextMargin(this);
  if (style_ & kVScroll) room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return room;
}

void ListBox::FitLines() {
  FitTextToRoom(this);
  lines_->SetLineWidth(WidestLine(font()));
  scheduleDelayedItemsLayout();
}

int ListBox::SelectedRow() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::SelectRow(int row) {
  QSignalBlocker quiet(this);
  clearSelection();
  if (!rows_->Has(row)) return;
  selectionModel()->setCurrentIndex(IndexOf(row), QItemSelectionModel::ClearAndSelect);
}

int ListBox::RowHeight() const {
  // What the style gives a row of one line of text in the list's font.
  QStyleOptionViewItem opt;
  initViewItemOption(&opt);
  opt.text = "X";
  opt.features |= QStyleOptionViewItem::HasDisplay;
  return std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), this).height());
}

int ListBox::RowsShown() const { return std::max(1, viewport()->height() / RowHeight()); }

void ListBox::SetTemplateHeight(int pixels) {
  templateHeight_ = pixels;
  FitHeight();
}

void ListBox::FitHeight() {
  if (templateHeight_ < 0) return;
  int height = templateHeight_;
  if (!(style_ & kNoIntegralHeight)) {
    // The rows take what is inside the border; a box of at most one row
    // keeps its height.
    int inside = templateHeight_ - 2 * frameWidth();
    int row = RowHeight();
    if (inside > row) height -= inside % row;
  }
  resize(width(), height);
}

void ListBox::keyPressEvent(QKeyEvent* e) {
  if (e->modifiers() & Qt::AltModifier) {
    QListView::keyPressEvent(e);
    return;
  }
  int row = -1;
  if (std::optional<int> target = NavigationTarget(e->key(), currentRow(), count(), RowsShown())) {
    row = *target;
  } else if (e->key() == Qt::Key_Space && !(e->modifiers() & Qt::ControlModifier)) {
    // Space selects the line under the caret, as a screen reader's user
    // expects of it; every line begins with a blank, so it would
    // otherwise move on to the next.
    row = currentRow();
  } else if (QString typed = e->text();
             !typed.isEmpty() && typed[0].isPrint() && !(e->modifiers() & Qt::ControlModifier)) {
    row = NextStartingWith(typed[0], currentRow(), count(), [this](int i) { return rows_->Text(i); });
    e->accept();
    if (row < 0) return;
  } else {
    QListView::keyPressEvent(e);
    return;
  }
  e->accept();
  if (row < 0) return;
  SelectRow(row);
  scrollTo(IndexOf(row));
  AnnounceCurrentRow();
  if (notify_) notify_();
}

void ListBox::AnnounceCurrentRow() {
  if (!ScreenReaderListening() || !hasFocus() || currentRow() < 0) return;
  QAccessibleEvent e(this, QAccessible::Focus);
  e.setChild(currentRow());
  QAccessible::updateAccessibility(&e);
  testseam::FocusTold(this, currentRow());
}

// Qt's list tells screen readers that its new current row has the focus
// even while the list does not have it: a row the program selects (the
// new charge's line, after the charge editor closes) would be said as the
// focus while the focus is on a button.
void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (hasFocus()) QListView::currentChanged(current, previous);
  else QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
}

void ListBox::focusInEvent(QFocusEvent* e) {
  QListView::focusInEvent(e);
  // The list's own focus is told after its row's: the row is told again
  // once that is done, so that a screen reader ends on the line.
  QTimer::singleShot(0, this, [this] { AnnounceCurrentRow(); });
}

// The caret stands on the first row until something moves it.
void ListBox::CaretOnFirstRow() {
  if (currentRow() < 0 && count() > 0) selectionModel()->setCurrentIndex(IndexOf(0), QItemSelectionModel::NoUpdate);
}

void ListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
  QListView::rowsInserted(parent, start, end);
  CaretOnFirstRow();
  FitLines();
}

void ListBox::reset() {
  QListView::reset();
  CaretOnFirstRow();
  FitLines();
}

void ListBox::changeEvent(QEvent* e) {
  QListView::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    FitHeight();
    lines_->SetLineWidth(WidestLine(font()));
  }
}

}  // namespace platform
