#pragma once
// Files dropped on a control from the desktop: the event filter that a
// control accepting them (Window::AcceptDroppedFiles) gets, which takes a
// drag of local files and sends the window's procedure Msg::DropFiles.
#include <QObject>

namespace platform {

class FileDrops : public QObject {
 public:
  FileDrops(QObject* parent, int id) : QObject(parent), id_(id) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int id_;
};

}  // namespace platform
