// Files dropped on a control: a drag that carries local files is taken
// (others are refused, so the cursor says so), and the drop sends the
// control's window Msg::DropFiles with the files' paths.
#include "platform/qt/file_drops.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/window_state.h"
#include "platform/window.h"

namespace platform {
namespace {

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
  return files;
}

}  // namespace

bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (LocalFiles(drag->mimeData()).empty()) {
        drag->ignore();
      } else {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::vector<std::string> files = LocalFiles(drop->mimeData());
      if (files.empty()) return false;
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      // The state may go while the procedure runs (a dialog it opens); keep it.
      const std::shared_ptr<WindowState> state = StateOf(qobject_cast<QWidget*>(watched));
      if (!state || state->destroyed) return true;
      Message m;
      m.kind = Msg::DropFiles;
      m.id = id_;
      m.files = &files;
      state->Send(m);
      return true;
    }
    default:
      return false;
  }
}

void Window::AcceptDroppedFiles(int id) const {
  if (!IsAlive()) return;
  ControlEntry* c = s_->Control(id);
  if (!c) return;
  // A list takes its drags in its viewport.
  QWidget* target = c->widget;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
  target->setAcceptDrops(true);
  target->installEventFilter(new FileDrops(target, id));
}

}  // namespace platform
