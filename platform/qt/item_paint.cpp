#include "platform/item_paint.h"

#include <QEvent>
#include <QObject>
#include <QPainter>
#include <QWidget>

#include "platform/qt/accessibility.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/window_state.h"

namespace platform {
namespace {

// Lets the control paint itself, then hands its surface to the procedure.
class ProcedurePainter : public QObject {
 public:
  ProcedurePainter(QWidget* control, std::weak_ptr<WindowState> owner, int id)
      : QObject(control), owner_(std::move(owner)), id_(id) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    std::shared_ptr<WindowState> s = owner_.lock();
    auto* control = static_cast<QWidget*>(watched);
    watched->event(e);
    if (!s || s->destroyed) return true;
    QPainter p(control);
    PainterDC dc(p, control->width(), control->height(), 96);
    Message m;
    m.kind = Msg::Paint;
    m.id = id_;
    m.dc = &dc;
    s->Send(m);
    return true;
  }

 private:
  std::weak_ptr<WindowState> owner_;
  int id_;
};

}  // namespace

void PaintItemInProcedure(Window window, int id) {
  if (!window.IsAlive()) return;
  ControlEntry* c = window.State()->Control(id);
  if (!c || !c->widget) return;
  c->widget->installEventFilter(new ProcedurePainter(c->widget, window.State(), id));
  // For screen readers, a picture the window draws, named by the window.
  c->widget->setProperty(kPaintedByProcedure, true);
  c->widget->update();
}

}  // namespace platform
