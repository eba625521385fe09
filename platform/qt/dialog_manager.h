#pragma once
// Internal: the keyboard of every dialog (Enter, Esc, mnemonics), watching
// key presses before the focused control gets them.
#include <QObject>

namespace platform {

class DialogManager : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* obj, QEvent* ev) override;
};

}  // namespace platform
