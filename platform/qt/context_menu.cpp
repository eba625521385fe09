// Context menus: the requests (context_menu_requests.h) and the menu itself
// (context_menu.h), a QMenu whose actions screen readers read as menu items.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "platform/context_menu.h"
#include "platform/qt/context_menu_requests.h"
#include "platform/qt/test_seam_internal.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/window_state.h"

namespace platform {
namespace {

// The control of one of our windows that `w` is or lies in (a list's
// viewport is part of its list), and that window.
struct Requested {
  std::shared_ptr<WindowState> state;
  QWidget* control = nullptr;
  int id = 0;
};

Requested ControlOf(QWidget* w) {
  Requested r;
  r.state = StateOf(w);
  if (!r.state || r.state->destroyed) return {};
  for (QWidget* at = w; at && at != r.state->widget; at = at->parentWidget())
    if (const ControlEntry* c = r.state->EntryOf(at)) {
      r.control = at;
      r.id = c->id;
      return r;
    }
  return {};
}

// Where a menu asked for with a key goes: below the middle of a list's
// caret row when it shows one, else the middle of the control.
QPoint KeyboardPoint(QWidget* control) {
  if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
    const QModelIndex current = view->currentIndex();
    const QRect row = current.isValid() ? view->visualRect(current) : QRect();
    if (row.isValid() && view->viewport()->rect().intersects(row))
      return view->viewport()->mapTo(control, QPoint(row.left() + row.height(), row.bottom()));
  }
  return control->rect().center();
}

bool Ask(const Requested& r, QPoint inControl, bool byKeyboard) {
  Message m;
  m.kind = Msg::ContextMenu;
  m.id = r.id;
  const QPoint at = r.control->mapTo(r.state->widget, inControl);
  m.at = {at.x(), at.y()};
  m.byKeyboard = byKeyboard;
  // The state may go while the menu runs; keep it for the call.
  std::shared_ptr<WindowState> state = r.state;
  return state->Send(m);
}

bool IsMenuKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
  return (key.key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
         (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

}  // namespace

bool ContextMenuRequests::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ContextMenu) return false;
  auto* w = qobject_cast<QWidget*>(obj);
  if (!w || qobject_cast<QMenu*>(w)) return false;
  if (ev->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(ev);
    if (!IsMenuKey(*key)) return false;
    // Held down, the key asks once.
    if (key->isAutoRepeat()) return true;
    // Asked once, of the focused control itself, not again of the window
    // the unanswered key goes on to.
    const Requested r = ControlOf(w);
    return r.control == w && Ask(r, KeyboardPoint(r.control), true);
  }
  // The Menu key is taken as a key above; the context event a windowing
  // system makes of it as well is left to the control.
  auto* request = static_cast<QContextMenuEvent*>(ev);
  if (request->reason() != QContextMenuEvent::Mouse) return false;
  // Asked once, where the mouse is: of a list's viewport, or of the
  // control itself; an unanswered request goes on to the widgets around.
  const Requested r = ControlOf(w);
  if (!r.control) return false;
  auto* area = qobject_cast<QAbstractScrollArea*>(r.control);
  if (w != (area ? area->viewport() : r.control)) return false;
  return Ask(r, w->mapTo(r.control, request->pos()), false);
}

int TrackContextMenu(Window w, const Message& request, std::span<const MenuItem> items) {
  if (!w.IsAlive() || items.empty()) return 0;
  QWidget* owner = w.State()->widget;
  QMenu menu(owner);
  for (const MenuItem& item : items) menu.addAction(FromAnsi(item.text))->setData(item.command);
  if (request.byKeyboard) {
    QAction* first = menu.actions().front();
    QTimer::singleShot(0, &menu, [&menu, first] { menu.setActiveAction(first); });
  }
  testseam::ContextMenuOpening(&menu);
  QPointer<QWidget> alive(owner);
  QAction* chosen = menu.exec(owner->mapToGlobal(QPoint(request.at.x, request.at.y)));
  return chosen && alive ? chosen->data().toInt() : 0;
}

}  // namespace platform
