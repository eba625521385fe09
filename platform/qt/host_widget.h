#pragma once
// Internal: the Qt widget behind every window and dialog. It turns Qt's
// events into the typed messages of the window's procedure.
#include <QEvent>
#include <QWidget>
#include <memory>

#include "platform/qt/window_state.h"

namespace platform {

class HostWidget : public QWidget {
 public:
  HostWidget(std::shared_ptr<WindowState> state, QWidget* parent, Qt::WindowFlags flags);
  const std::shared_ptr<WindowState>& State() const { return state_; }

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void KeepOuterSize();
  std::shared_ptr<WindowState> state_;
};

// A message waiting in the queue for its window.
class PostedEvent : public QEvent {
 public:
  static QEvent::Type Kind();
  enum class What { Message, Close };
  PostedEvent(What kind, Message m) : QEvent(Kind()), what(kind), message(m) {}
  What what;
  Message message;
};

// The system menu's Close: the procedure's SysCommand, else the default
// (dialogs: command 2; plain windows: destroyed).
void SystemClose(WindowState& s);
// Sends Destroy, then deletes the widget.
void DestroyWindow(const std::shared_ptr<WindowState>& s);

}  // namespace platform
