// Window operations that re-create or resize: a control made anew from its
// template entry, and the client area sized in pixels.
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/qt/accessibility.h"
#include "platform/qt/controls.h"
#include "platform/qt/host_widget.h"
#include "platform/qt/text_codec.h"
#include "platform/window.h"

namespace platform {

std::uint32_t Window::TemplateItemStyle(int id) const {
  if (!s_) return 0;
  const ControlTemplate* c = s_->tmpl.Find(id);
  return c ? c->style : 0;
}

void Window::NameItems(std::span<const ItemName> names) const {
  if (!IsAlive()) return;
  for (const ItemName& n : names)
    if (ControlEntry* c = s_->Control(n.id)) c->givenName = n.name;
  NameControlsByLabels(*s_);
}

void Window::SetItemDescription(int id, std::string_view text) const {
  if (!IsAlive()) return;
  if (ControlEntry* c = s_->Control(id)) c->widget->setAccessibleDescription(FromAnsi(text));
}

void Window::ShowItemAsChoiceOf(int id, int listId) const {
  if (!IsAlive()) return;
  if (ControlEntry* text = s_->Control(id)) ShowsChoiceOf(text->widget, listId);
}

void Window::RecreateItem(int id, std::uint32_t style) const {
  if (!IsAlive()) return;
  const ControlTemplate* found = s_->tmpl.Find(id);
  if (!found) return;
  std::vector<ControlEntry>& controls = s_->controls;
  auto old = std::find_if(controls.begin(), controls.end(), [id](const ControlEntry& c) { return c.id == id && c.widget; });
  if (old == controls.end()) return;
  const std::size_t place = static_cast<std::size_t>(old - controls.begin());
  QWidget* before = nullptr;
  for (std::size_t i = place; i-- > 0;)
    if (controls[i].widget && controls[i].widget->focusPolicy() != Qt::NoFocus) {
      before = controls[i].widget;
      break;
    }
  QPointer<QWidget> gone = old->widget;
  const bool hadFocus = gone->hasFocus();
  const std::string givenName = old->givenName;
  controls.erase(old);
  // The old control may be the sender of the message being handled: it goes
  // once that is done, and says nothing more meanwhile.
  gone->blockSignals(true);
  gone->hide();
  gone->deleteLater();

  ControlTemplate c = *found;
  c.style = style;
  Rect r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
  QWidget* made = MakeControl(*s_, c, QRect(r.left, r.top, r.Width(), r.Height()));
  controls.back().givenName = givenName;
  std::rotate(controls.begin() + static_cast<std::ptrdiff_t>(place), controls.end() - 1, controls.end());
  if (before) QWidget::setTabOrder(before, made);
  made->show();
  NameControlsByLabels(*s_);
  if (hadFocus) made->setFocus(Qt::OtherFocusReason);
}

namespace {

// What the user can change in a control, as one text; nothing for a
// control the user cannot change.
std::optional<QString> ValueOf(const Window& w, const ControlEntry& c) {
  switch (c.kind) {
    case ControlKind::Edit: return QString::fromLatin1(w.ItemText(c.id, 1 << 20));  // byte for byte
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: return w.IsItemChecked(c.id) ? QStringLiteral("1") : QStringLiteral("0");
    case ControlKind::ListBox:
    case ControlKind::ComboBox: return QString::number(w.ListSelection(c.id));
    default: return std::nullopt;
  }
}

std::vector<std::pair<int, QString>> ValuesOf(const Window& w, std::span<const int> leftOut) {
  std::vector<std::pair<int, QString>> out;
  for (const ControlEntry& c : w.State()->controls) {
    if (!c.widget || std::find(leftOut.begin(), leftOut.end(), c.id) != leftOut.end()) continue;
    if (std::optional<QString> v = ValueOf(w, c)) out.emplace_back(c.id, *v);
  }
  return out;
}

}  // namespace

void Window::KeepAsUnchanged(std::span<const int> leftOut) const {
  if (!IsAlive()) return;
  s_->unchanged = ValuesOf(*this, leftOut);
}

bool Window::ChangedSinceKept() const {
  if (!IsAlive()) return false;
  for (const auto& [id, value] : s_->unchanged) {
    const ControlEntry* c = s_->Control(id);
    if (!c) continue;
    if (ValueOf(*this, *c) != value) return true;
  }
  return false;
}

// The property of a control that ResizeClient hid, lying outside the client area.
constexpr char kCutOff[] = "quorvaneCutOff";

void Window::ResizeClient(int width, int height) const {
  if (!IsAlive()) return;
  s_->widget->setFixedSize(std::max(0, width), std::max(0, height));
  // What lies wholly outside the client area is hidden, so that screen
  // readers do not read it as part of the window (the charge editor's
  // standard charges, until "std"); it shows again once the area holds it.
  const QRect area(0, 0, width, height);
  for (const ControlEntry& c : s_->controls) {
    if (!c.widget) continue;
    const bool outside = !area.intersects(c.widget->geometry());
    if (outside && !c.widget->isHidden()) {
      c.widget->hide();
      c.widget->setProperty(kCutOff, true);
    } else if (!outside && c.widget->property(kCutOff).toBool()) {
      c.widget->setProperty(kCutOff, false);
      c.widget->show();
    }
  }
}

}  // namespace platform
