#pragma once
// Internal: the Qt widgets that stand for the program's controls, and the
// factory that makes one from a template entry.
#include <QAbstractButton>
#include <QImage>
#include <QRect>

#include "platform/dialog_template.h"
#include "platform/message.h"
#include "platform/qt/window_state.h"

namespace platform {

// An owner-drawn button: its owner's procedure draws it through a device
// context on every draw request. The drawing is kept in a canvas, so that
// a request the owner answers by drawing nothing leaves the old picture.
class OwnerDrawButton : public QAbstractButton {
 public:
  explicit OwnerDrawButton(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QImage canvas_;
  bool lastDown_ = false;
  bool drawn_ = false;
  bool focusChanged_ = false;
};

// Makes the control and wires its notifications to the owner's procedure.
QWidget* MakeControl(WindowState& owner, const ControlTemplate& c, const QRect& pixels);

// The colour request for a control kind, answered by the owner's procedure,
// applied to the widget.
CtlKind ColorKindOf(ControlKind kind);
void ApplyColors(WindowState& owner, QWidget* w, CtlKind kind);

}  // namespace platform
