#include "platform/qt/drop_down_list.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QKeyEvent>
#include <algorithm>

#include "platform/dialog_template.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/list_keys.h"

namespace platform {

DropDownList::DropDownList(QWidget* parent, std::uint32_t style) : QComboBox(parent), rows_(new ListModel(this)) {
  setEditable(false);
  setModel(rows_);
  // Long items are cut at the edge of the open list, as in list boxes; a
  // blank-filled item would otherwise end in an ellipsis.
  view()->setTextElideMode(Qt::ElideNone);
  view()->setVerticalScrollBarPolicy((style & kVScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void DropDownList::OnSelection(std::function<void()> notify) {
  notify_ = std::move(notify);
  QObject::connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
    if (notify_) notify_();
  });
}

void DropDownList::SetTemplateHeight(int pixels) {
  templateHeight_ = pixels;
  FitHeight();
}

void DropDownList::FitHeight() {
  if (templateHeight_ >= 0) resize(width(), sizeHint().height());
}

int DropDownList::ItemsShown() const {
  // Below the closed box, inside the list's own frame.
  int border = 0;
  if (auto* frame = qobject_cast<QFrame*>(view()->parentWidget())) border = 2 * frame->frameWidth();
  int row = count() > 0 ? view()->sizeHintForRow(0) : fontMetrics().height();
  int rest = templateHeight_ - height() - border - 2 * view()->frameWidth();
  // At least four rows, so that a short list (four ports) opens whole and
  // a longer one keeps a scroll bar that can be used.
  constexpr int kFewestRows = 4;
  return std::max(kFewestRows, rest / std::max(1, row));
}

void DropDownList::showPopup() {
  if (templateHeight_ >= 0) setMaxVisibleItems(ItemsShown());
  QComboBox::showPopup();
}

void DropDownList::keyPressEvent(QKeyEvent* e) {
  Qt::KeyboardModifiers mods = e->modifiers();
  bool plain = !(mods & (Qt::AltModifier | Qt::ControlModifier));
  int item = -1;
  // Alt is ruled out here so that Alt+Down falls through to QComboBox, which opens the list.
  if (std::optional<int> target = NavigationTarget(e->key(), currentIndex(), count(), ItemsShown());
      target && !(mods & Qt::AltModifier)) {
    item = *target;
  } else if (QString typed = e->text(); plain && !typed.isEmpty() && typed[0].isPrint()) {
    item = NextStartingWith(typed[0], currentIndex(), count(), [this](int i) { return itemText(i); });
    e->accept();
    if (item < 0) return;
  } else {
    QComboBox::keyPressEvent(e);
    return;
  }
  e->accept();
  setCurrentIndex(item);
  // Screen readers are told the item it now shows.
  if (ScreenReaderListening()) Announce(window(), currentText().trimmed());
  // setCurrentIndex does not emit activated, so the keyboard path has to notify by itself.
  if (notify_) notify_();
}

void DropDownList::changeEvent(QEvent* e) {
  QComboBox::changeEvent(e);
  if (e->type() == QEvent::FontChange) FitHeight();
}

}  // namespace platform
