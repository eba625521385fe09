#pragma once
// Internal: turns a user's request for a context menu into Msg::ContextMenu
// for the window whose control it was made on: a right click (Qt's
// QContextMenuEvent of the mouse), the Menu key and Shift+F10 on the
// focused control. Installed on the application, beside the dialog manager.
#include <QObject>

namespace platform {

class ContextMenuRequests : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* obj, QEvent* ev) override;
};

}  // namespace platform
