#pragma once
// Internal: the drop-down list combo box. Closed, it is one line high and
// takes the keyboard as a list does: the arrows and page keys move the
// selection, a typed character (Space too) selects the next item beginning
// with it, and each sends the selection notification; F4 and Alt+Down open
// the list. Open, the list keeps Enter (pick the item, close, notify) and
// Esc (close, nothing picked). The template's height is the box together
// with its open list, so the list shows as many items as fit below the box.
// The items are a ListModel of the box's own.
#include <QComboBox>
#include <cstdint>
#include <functional>

#include "platform/qt/list_model.h"

namespace platform {

class DropDownList : public QComboBox {
 public:
  DropDownList(QWidget* parent, std::uint32_t style);
  ListModel& Rows() const { return *rows_; }
  // Called after each selection the keyboard makes and each pick from the
  // open list.
  void OnSelection(std::function<void()> notify);
  void SetTemplateHeight(int pixels);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showPopup() override;
  void changeEvent(QEvent* e) override;

 private:
  int ItemsShown() const;
  void FitHeight();
  ListModel* rows_;
  std::function<void()> notify_;
  int templateHeight_ = -1;
};

}  // namespace platform
