#include "platform/qt/host_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimerEvent>

#include "platform/qt/accessibility.h"
#include "platform/qt/painter_dc.h"

namespace platform {
namespace {

// The width of a caption-less dialog's frame, in pixels.
constexpr int kDialogFrameWidth = 2;

}  // namespace

QEvent::Type PostedEvent::Kind() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

bool WindowState::Send(const Message& m) {
  if (!procedure || destroyed) return false;
  // Keep the state alive while its procedure runs, even if it destroys it.
  std::shared_ptr<WindowState> self = shared_from_this();
  return procedure(Window(self), m);
}

ControlEntry* WindowState::Control(int id) {
  for (ControlEntry& c : controls)
    if (c.id == id && c.widget) return &c;
  return nullptr;
}

const ControlEntry* WindowState::EntryOf(const QWidget* w) const {
  for (const ControlEntry& c : controls)
    if (c.widget == w) return &c;
  return nullptr;
}

std::shared_ptr<WindowState> StateOf(const QWidget* w) {
  // Only up to the widget's own window: a message box or a combo's list
  // is a window of its own, even when its parent is one of ours.
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (auto* h = dynamic_cast<const HostWidget*>(p)) return h->State();
    if (p->isWindow()) break;
  }
  return nullptr;
}

HostWidget::HostWidget(std::shared_ptr<WindowState> state, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), state_(std::move(state)) {
  state_->widget = this;
  setAttribute(Qt::WA_DeleteOnClose, false);
}

bool HostWidget::event(QEvent* e) {
  if (e->type() == PostedEvent::Kind()) {
    auto* posted = static_cast<PostedEvent*>(e);
    switch (posted->what) {
      case PostedEvent::What::Message: state_->Send(posted->message); break;
      case PostedEvent::What::Close: SystemClose(*state_); break;
    }
    return true;
  }
  if (e->type() == QEvent::WindowActivate) AnnounceUnsaid(this);
  // Every window here has a fixed size, which it tells the platform (its
  // minimum is its maximum). A decoration that offers maximise or full
  // screen all the same (Qt's own on Wayland) is answered by the window
  // going back to its size.
  if (e->type() == QEvent::WindowStateChange && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
      minimumSize() == maximumSize())
    QMetaObject::invokeMethod(
        this, [this] { setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen)); },
        Qt::QueuedConnection);
  // A window manager's frame becomes known only once it has framed the
  // window: the client area then shrinks so that the outer size stays.
  if ((e->type() == QEvent::Move || e->type() == QEvent::Show) && !state_->isDialog && state_->outer.cx > 0)
    KeepOuterSize();
  return QWidget::event(e);
}

void HostWidget::KeepOuterSize() {
  QRect frame = frameGeometry();
  int fw = frame.width() - width();
  int fh = frame.height() - height();
  if (fw <= 0 && fh <= 0) return;
  QSize client(state_->outer.cx - fw, state_->outer.cy - fh);
  if (client != size()) setFixedSize(client);
}

void HostWidget::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  QPainter p(this);
  PainterDC dc(p, width(), height(), 96);
  Message m;
  m.kind = Msg::Paint;
  m.dc = &dc;
  state_->Send(m);
  // A dialog without a caption that asks for a dialog frame gets a raised
  // window frame along its edge, drawn by the style over what it painted.
  const std::uint32_t style = state_->tmpl.style;
  if (state_->isDialog && !(style & kCaption) && (style & (kDlgFrame | kModalFrame))) {
    p.resetTransform();
    p.setClipping(false);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = kDialogFrameWidth;
    frame.state |= QStyle::State_Raised;
    QWidget::style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &p, this);
  }
}

void HostWidget::timerEvent(QTimerEvent* e) {
  for (const auto& [id, qtId] : state_->timers) {
    if (qtId != e->timerId()) continue;
    Message m;
    m.kind = Msg::Timer;
    m.id = id;
    state_->Send(m);
    return;
  }
  QWidget::timerEvent(e);
}

void HostWidget::keyReleaseEvent(QKeyEvent* e) {
  // A plain window hears keys while it has the focus itself or one of its
  // buttons has it (the main window's picture buttons), not while a control
  // that takes typing has it; held keys report once, on release.
  const ControlEntry* focused = state_->EntryOf(focusWidget());
  const bool button = focused && (focused->kind == ControlKind::IconButton || focused->kind == ControlKind::PushButton);
  if (state_->isDialog || e->isAutoRepeat() || (focusWidget() != this && !button)) {
    QWidget::keyReleaseEvent(e);
    return;
  }
  Message m;
  m.kind = Msg::KeyUp;
  m.id = e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z ? 'A' + (e->key() - Qt::Key_A) : e->key();
  m.alt = (e->modifiers() & Qt::AltModifier) != 0;
  if (!state_->Send(m)) QWidget::keyReleaseEvent(e);
}

void HostWidget::closeEvent(QCloseEvent* e) {
  // Whatever asks a window to close goes through its procedure; the
  // window goes only when that decides so.
  e->ignore();
  SystemClose(*state_);
}

void SystemClose(WindowState& s) {
  Message m;
  m.kind = Msg::SysCommand;
  m.sysCommand = SysCmd::Close;
  if (s.Send(m)) return;
  if (s.isDialog) {
    s.Send(CommandMessage(2, Notify::Clicked));
    return;
  }
  DestroyWindow(s.shared_from_this());
}

void DestroyWindow(const std::shared_ptr<WindowState>& s) {
  if (!s || s->destroyed) return;
  for (const auto& [id, qtId] : s->timers)
    if (s->widget) s->widget->killTimer(qtId);
  s->timers.clear();
  Message m;
  m.kind = Msg::Destroy;
  s->Send(m);
  s->destroyed = true;
  if (s->loop) s->loop->quit();
  if (s->widget) {
    s->widget->hide();
    s->widget->deleteLater();
  }
}

}  // namespace platform
