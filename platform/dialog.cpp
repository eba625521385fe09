// Dialogs from templates: building one (dialog units become pixels here and
// nowhere else, the controls are made, Init is sent), the modal loop of
// DialogBox, which runs until End gives a result and then hands the focus
// back to the owner, and the modeless CreateDialog. Then the dialog
// manager's keyboard: an application-wide event filter that sees each key
// press before the focused control does, so that Enter, Esc, Tab, the arrows
// of a group and mnemonics work in every dialog as the old platform's did.
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/accessibility.h"
#include "platform/qt/controls.h"
#include "platform/qt/dialog_manager.h"
#include "platform/qt/edits.h"
#include "platform/qt/font_map.h"
#include "platform/qt/host_widget.h"
#include "platform/qt/test_seam_internal.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/text_view.h"
#include "platform/window.h"

namespace platform {
namespace {

Qt::WindowFlags DialogFlags(const DialogTemplate& t) {
  if (!(t.style & kCaption)) return Qt::Dialog | Qt::FramelessWindowHint;
  Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (t.style & kSysMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  return f;
}

QWidget* WhereFocusEnters(WindowState& s, QWidget* w);

// The first enabled, visible tab stop in template order; an edit's text is
// selected, as Tab selects it.
void FocusFirstTabStop(WindowState& s) {
  for (ControlEntry& c : s.controls)
    if (c.widget && (c.style & kTabStop) && c.widget->isEnabled() && !c.widget->isHidden()) {
      QWidget* to = WhereFocusEnters(s, c.widget);
      to->setFocus(Qt::TabFocusReason);
      SelectWholeText(to);
      return;
    }
}

std::shared_ptr<WindowState> BuildDialog(const DialogTemplate& t, Window parent, Procedure proc, bool modal) {
  auto s = std::make_shared<WindowState>();
  s->procedure = proc;
  s->parent = parent;
  s->isDialog = true;
  s->modal = modal;
  s->tmpl = t;
  QWidget* parentWidget = parent.IsAlive() ? parent.State()->widget.data() : nullptr;
  auto* w = new HostWidget(s, parentWidget, DialogFlags(t));
  w->setWindowTitle(FromAnsi(t.caption));
  w->setFont(MakeFont(Window(s).Font()));
  Rect client = DialogUnitsToPixels(t.x, t.y, t.cx, t.cy);
  w->setFixedSize(client.Width(), client.Height());
  if (t.style & kCenter) {
    QRect over = parentWidget ? QRect(parentWidget->mapToGlobal(QPoint(0, 0)), parentWidget->size())
                              : QRect(QPoint(0, 0), QSize(ScreenSize().cx, ScreenSize().cy));
    QPoint at = over.center() - QPoint(client.Width() / 2, client.Height() / 2);
    w->move(std::max(0, at.x()), std::max(0, at.y()));
  } else {
    QPoint origin = parentWidget ? parentWidget->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    w->move(origin + QPoint(client.left, client.top));
  }
  if (modal) w->setWindowModality(Qt::WindowModal);
  ApplyColors(*s, w, CtlKind::Dialog);
  for (const ControlTemplate& c : t.controls) {
    Rect r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
    MakeControl(*s, c, QRect(r.left, r.top, r.Width(), r.Height()));
  }
  NameControlsByLabels(*s);
  Message init;
  init.kind = Msg::Init;
  bool defaultFocus = s->Send(init);
  if (s->destroyed) return s;
  // A modal dialog always shows; a modeless one when its template says so.
  if (modal || (t.style & kVisible)) {
    w->show();
    w->raise();
    w->activateWindow();
  }
  if (defaultFocus) FocusFirstTabStop(*s);
  return s;
}

}  // namespace

Size DialogBaseUnits() {
  static const Size units = [] {
    QFontMetrics m(MakeFont(DialogFont()));
    int letters = m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return Size{(letters / 26 + 1) / 2, m.height()};
  }();
  return units;
}

Rect DialogUnitsToPixels(int x, int y, int cx, int cy) {
  Size b = DialogBaseUnits();
  auto px = [&](int v) { return v * b.cx / 4; };
  auto py = [&](int v) { return v * b.cy / 8; };
  return {px(x), py(y), px(x) + px(cx), py(y) + py(cy)};
}

int DialogBox(std::string_view name, Window parent, Procedure proc) {
  std::optional<DialogTemplate> t = LoadDialogTemplate(name);
  if (!t) return -1;
  return DialogBox(*t, parent, proc);
}

int DialogBox(const DialogTemplate& t, Window parent, Procedure proc) {
  std::shared_ptr<WindowState> s = BuildDialog(t, parent, proc, true);
  QEventLoop loop;
  s->loop = &loop;
  testseam::DialogOpened(Window(s));
  if (!s->result && !s->destroyed) loop.exec();
  s->loop = nullptr;
  int result = s->result.value_or(-1);
  DestroyWindow(s);
  // Back in the owner: a plain window takes the focus itself, a dialog
  // gets back the control that had it.
  if (parent.IsAlive()) {
    QWidget* pw = parent.State()->widget;
    pw->activateWindow();
    if (!parent.State()->isDialog) parent.SetFocus();
  }
  return result;
}

Window CreateDialog(std::string_view name, Window owner, Procedure proc) {
  std::optional<DialogTemplate> t = LoadDialogTemplate(name);
  if (!t) return Window();
  return CreateDialog(*t, owner, proc);
}

Window CreateDialog(const DialogTemplate& t, Window owner, Procedure proc) {
  return Window(BuildDialog(t, owner, proc, false));
}

// --- the dialog manager's keyboard ------------------------------------

namespace {

bool IsTextEntry(QWidget* w) {
  return qobject_cast<QLineEdit*>(w) || dynamic_cast<MultiLineEdit*>(w) || dynamic_cast<TextView*>(w) ||
         (w && (w->inherits("QAbstractItemView") || w->inherits("QComboBox")));
}

// The mnemonic letter of a control text: the character after a single '&'.
QChar MnemonicOf(const std::string& ansi) {
  for (std::size_t i = 0; i + 1 < ansi.size(); ++i) {
    if (ansi[i] != '&') continue;
    if (ansi[i + 1] == '&') {
      ++i;
      continue;
    }
    return FromAnsi(ansi.substr(i + 1, 1))[0].toLower();
  }
  return QChar();
}

bool IsButtonKind(ControlKind k) {
  return k == ControlKind::PushButton || k == ControlKind::DefPushButton || k == ControlKind::IconButton ||
         k == ControlKind::CheckBox || k == ControlKind::RadioButton;
}

// Presses the control whose mnemonic is `letter`; a label's mnemonic moves
// the focus to the next control that can take it.
bool PressMnemonic(WindowState& s, QChar letter) {
  for (std::size_t i = 0; i < s.controls.size(); ++i) {
    ControlEntry& c = s.controls[i];
    if (!c.widget || c.widget->isHidden() || !c.widget->isEnabled()) continue;
    if ((c.style & kNoPrefix) || MnemonicOf(c.text) != letter) continue;
    if (IsButtonKind(c.kind)) {
      // As a click does, the press gives the button the focus, so that its
      // focus frame shows where the user is once its command is done.
      auto* b = static_cast<QAbstractButton*>(c.widget.data());
      if (b->focusPolicy() != Qt::NoFocus) b->setFocus(Qt::ShortcutFocusReason);
      b->click();
      return true;
    }
    for (std::size_t j = i + 1; j < s.controls.size(); ++j) {
      const ControlEntry& next = s.controls[j];
      if (next.widget && (next.style & kTabStop) && next.widget->isEnabled() && !next.widget->isHidden()) {
        next.widget->setFocus(Qt::ShortcutFocusReason);
        SelectWholeText(next.widget);
        return true;
      }
    }
  }
  return false;
}

bool IsPushKind(ControlKind k) {
  return k == ControlKind::PushButton || k == ControlKind::DefPushButton || k == ControlKind::IconButton;
}

// Enter with a push button focused (a picture button too) presses it, as
// Space does. Else the default push button (nothing while it is disabled),
// else 1. Zero: no command.
int EnterCommand(WindowState& s) {
  for (const ControlEntry& c : s.controls)
    if (c.kind == ControlKind::DefPushButton && c.widget) return c.widget->isEnabled() ? c.id : 0;
  return 1;
}

// The focused push button, null when the focus is elsewhere.
QAbstractButton* FocusedPushButton(WindowState& s, QWidget* focus) {
  const ControlEntry* e = s.EntryOf(focus);
  return e && IsPushKind(e->kind) ? static_cast<QAbstractButton*>(focus) : nullptr;
}

// Arrows move among the controls of the focused button's group (from one
// "group" control to the next), wrapping round; a radio button reached this
// way is checked.
bool MoveInGroup(WindowState& s, QWidget* focus, bool forward) {
  const ControlEntry* here = s.EntryOf(focus);
  if (!here || !IsButtonKind(here->kind)) return false;
  std::size_t at = static_cast<std::size_t>(here - s.controls.data());
  std::size_t first = at;
  while (first > 0 && !(s.controls[first].style & kGroup)) --first;
  std::size_t end = at + 1;
  while (end < s.controls.size() && !(s.controls[end].style & kGroup)) ++end;
  std::size_t n = end - first;
  for (std::size_t step = 1; step < n; ++step) {
    std::size_t i = first + (at - first + (forward ? step : n - step)) % n;
    ControlEntry& c = s.controls[i];
    if (!c.widget || c.widget->isHidden() || !c.widget->isEnabled() || c.widget->focusPolicy() == Qt::NoFocus)
      continue;
    c.widget->setFocus(Qt::TabFocusReason);
    if (c.kind == ControlKind::RadioButton) static_cast<QAbstractButton*>(c.widget.data())->click();
    return true;
  }
  return true;
}

// The radio button of w's group that is checked, where the keyboard's
// focus enters the group; w itself for any other control, or when none
// of its group can take the focus checked.
QWidget* WhereFocusEnters(WindowState& s, QWidget* w) {
  const ControlEntry* here = s.EntryOf(w);
  if (!here || here->kind != ControlKind::RadioButton) return w;
  std::size_t at = static_cast<std::size_t>(here - s.controls.data());
  std::size_t first = at;
  while (first > 0 && !(s.controls[first].style & kGroup)) --first;
  for (std::size_t i = first; i < s.controls.size(); ++i) {
    if (i > first && (s.controls[i].style & kGroup)) break;
    const ControlEntry& c = s.controls[i];
    if (c.kind != ControlKind::RadioButton || !c.widget || !c.widget->isEnabled() || c.widget->isHidden()) continue;
    if (static_cast<QAbstractButton*>(c.widget.data())->isChecked()) return c.widget;
  }
  return w;
}

// Tab and Shift+Tab: the focus to the next (previous) control in the tab
// order that takes it from the keyboard (into a radio group on its checked
// button); an edit's whole text is selected.
bool MoveByTab(WindowState& s, QWidget* focus, bool forward) {
  QWidget* window = s.widget;
  if (!window) return false;
  for (QWidget* w = focus;;) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == focus) return true;
    if (w->window() != window || !s.EntryOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isEnabled() || !w->isVisibleTo(window)) continue;
    QWidget* to = WhereFocusEnters(s, w);
    to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    SelectWholeText(to);
    return true;
  }
}

}  // namespace

bool DialogManager::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(obj);
  if (!w) return false;
  // A dialog hears only the keys typed into its own window: a message box,
  // a combo's open list or a nested dialog keeps its own.
  std::shared_ptr<WindowState> s = StateOf(w);
  if (!s || s->destroyed) return false;
  auto* key = static_cast<QKeyEvent*>(ev);
  // Alt+F4 closes a plain window too (the calculator), also where no
  // window manager takes it first; the rest is a dialog's keyboard.
  if (!s->isDialog) {
    if (key->key() != Qt::Key_F4 || key->modifiers() != Qt::AltModifier) return false;
    SystemClose(*s);
    return true;
  }
  // Keys reach the focused control first: it is the receiver.
  QWidget* focus = w;
  const ControlEntry* focused = s->EntryOf(focus);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (focused && (focused->style & kWantReturn)) return false;
      if (QAbstractButton* b = FocusedPushButton(*s, focus)) {
        if (!key->isAutoRepeat()) b->click();
        return true;
      }
      if (int id = EnterCommand(*s)) s->Send(CommandMessage(id));
      return true;
    case Qt::Key_Escape:
      s->Send(CommandMessage(2));
      return true;
    case Qt::Key_F4:
      // Alt+F4 is the system menu's Close, also where no window manager
      // takes it first.
      if (key->modifiers() != Qt::AltModifier) return false;
      SystemClose(*s);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
      return MoveByTab(*s, focus, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    case Qt::Key_Up:
    case Qt::Key_Left:
      return MoveInGroup(*s, focus, false);
    case Qt::Key_Down:
    case Qt::Key_Right:
      return MoveInGroup(*s, focus, true);
    default: break;
  }
  QString text = key->text();
  bool alt = (key->modifiers() & Qt::AltModifier) != 0;
  QChar letter;
  if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) letter = QChar('a' + (key->key() - Qt::Key_A));
  else if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) letter = QChar('0' + (key->key() - Qt::Key_0));
  if (letter.isNull() || (key->modifiers() & Qt::ControlModifier)) return false;
  if (!alt && IsTextEntry(focus)) return false;
  return PressMnemonic(*s, letter) || alt;
}

}  // namespace platform
