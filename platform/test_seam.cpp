/*
 * Drives the program's windows from inside the process as a user, a screen reader or the window
 * system would, and records how the program answers. Enable installs a table of hooks; when a
 * dialog, message box or context menu opens, a hook takes the next scripted action or answer from
 * the queues in one shared SeamState. Scripts must be queued after Enable, which empties that
 * state, and before the code that opens the box runs. Input functions turn a window and a control
 * id into a widget and send it Qt events at once, while scripted actions run later, from a zero
 * timer. The queries return what was recorded or ask Qt's widgets and accessibility interfaces.
 */
#include "platform/test_seam.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <deque>
#include <map>

#include "platform/qt/help_window.h"
#include "platform/qt/host_widget.h"
#include "platform/qt/list_box.h"
#include "platform/qt/static_text.h"
#include "platform/qt/test_seam_internal.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/text_room.h"
#include "platform/qt/text_view.h"

namespace platform {
namespace {

// The seam's key codes are Qt's, so that they pass through unchanged.
static_assert(int{seam::kReturn} == int{Qt::Key_Return} &&
              int{seam::kEscape} == int{Qt::Key_Escape} &&
              int{seam::kHome} == int{Qt::Key_Home} &&
              int{seam::kDown} == int{Qt::Key_Down} &&
              int{seam::kF4} == int{Qt::Key_F4} && int{seam::kF10} == int{Qt::Key_F10} &&
              int{seam::kMenu} == int{Qt::Key_Menu} &&
              int{seam::kPageDown} == int{Qt::Key_PageDown} &&
              int{seam::kDelete} == int{Qt::Key_Delete} &&
              int{seam::kBacktab} == int{Qt::Key_Backtab} &&
              int{seam::kSpace} == int{Qt::Key_Space});

// Everything a test scripts or records, apart from the text changes kept in g_textChanges. Enable
// and Disable overwrite it whole, so the references that ShownBoxes, OpenedDialogs and the like
// hand out stay valid but lose their contents then.
struct SeamState {
  bool enabled = false;
  // Keyed by template name, case included. Each opening of a dialog uses up one action, in the
  // order they were queued.
  std::map<std::string, std::deque<seam::DialogAction>> actions;
  // Used up only while realBoxes is off; with the queue empty a box gets the result of its default
  // button.
  std::deque<MbResult> answers;
  bool realBoxes = false;
  std::deque<seam::BoxAction> boxActions;
  bool recordAnnouncements = false;
  std::vector<seam::Announcement> announced;
  int beeps = 0;
  std::vector<std::string> notified;
  std::vector<seam::FocusHeard> focus;
  bool listening = false;
  // For a real box the answer in the last entry is provisional until MessageBoxAnswered replaces
  // it.
  std::vector<seam::ShownBox> shown;
  std::vector<std::string> opened;
  // Openings that no script dealt with: a dialog's template name, "message box" or "context menu",
  // with " (left open)" added when an action ran but did not close it.
  std::vector<std::string> unhandled;
  std::deque<seam::MenuAction> menuActions;
  int menusOpened = 0;
};

SeamState& S() {
  static SeamState s;
  return s;
}

// Null for a dead window, an unknown id and a control whose widget is already deleted, so callers
// need one test for all three.
QWidget* ControlWidget(Window w, int id) {
  if (!w.IsAlive()) return nullptr;
  ControlEntry* c = w.State()->Control(id);
  return c ? c->widget.data() : nullptr;
}

// `at` is in the target's own coordinates. The event is delivered before this returns, so whatever
// the click sets off, even the deletion of the target, has happened by then.
void Mouse(QWidget* target, QEvent::Type type, QPoint at) {
  if (!target) return;
  // A press gives the focus to what takes it from the mouse, as the
  // application does for a user's click.
  if (type == QEvent::MouseButtonPress)
    for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget())
      if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
        // The first enabled widget that takes click focus wins, going up from the target and
        // stopping at its window.
        w->setFocus(Qt::MouseFocusReason);
        break;
      }
  QPointF local(at);
  // The buttons held are those after the event: the left one on a press or double click, none on a
  // release, although the button that changed is the left one each time.
  QMouseEvent e(type, local, target->mapToGlobal(local), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// A window remembers its focus widget even while it is not active, so keys sent this way arrive
// without activating it. With no focus inside, the window itself gets them.
QWidget* KeyTarget(Window w) {
  if (!w.IsAlive()) return nullptr;
  QWidget* f = w.State()->widget->focusWidget();
  return f ? f : w.State()->widget.data();
}

// The key goes straight to the target. A press may close the window and delete the target before
// this returns, which is why Key, Keyboard and Paste keep theirs in a QPointer between press and
// release.
void SendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text,
             bool autoRepeat = false) {
  if (!target) return;
  QKeyEvent e(type, key, mods, text, autoRepeat);
  QApplication::sendEvent(target, &e);
}

// The hooks the platform calls while the seam is enabled.

void DialogOpened(Window dialog) {
  SeamState& s = S();
  if (!s.enabled) return;
  std::string name = dialog.TemplateName();
  s.opened.push_back(name);
  auto it = s.actions.find(name);
  // A dialog nobody scripted is noted and ended with -1 at once; a modal one would otherwise wait
  // for a user who is not there.
  if (it == s.actions.end() || it->second.empty()) {
    s.unhandled.push_back(name);
    dialog.End(-1);
    return;
  }
  // Taken off the queue before it runs, so that a dialog of the same template opened from within
  // the action gets the next one.
  seam::DialogAction action = std::move(it->second.front());
  it->second.pop_front();
  // The action waits for an event loop to run instead of running inside the hook, while the dialog
  // is still being opened. With the dialog's widget as context, the timer is dropped if the widget
  // goes first.
  QTimer::singleShot(0, dialog.State()->widget, [dialog, action, name] {
    action(dialog);
    // An action has to end the dialog or see it closed before it returns. One that does neither
    // leaves, say, "SelectClient (left open)" in the list, and the dialog is ended here so that
    // its loop can finish.
    if (dialog.IsAlive() && !dialog.State()->result) {
      S().unhandled.push_back(name + " (left open)");
      dialog.End(-1);
    }
  });
}

// Returns the answer to give in place of showing a box, or nothing to leave the box to the
// platform, as when the seam is off or real boxes are asked for. While the seam is on, the request
// is recorded either way.
std::optional<MbResult> MessageBoxShown(Window owner, const MessageBoxRequest& request) {
  SeamState& s = S();
  if (!s.enabled) return std::nullopt;
  MbResult answer = ButtonResult(request.buttons, request.defaultButton);
  s.shown.push_back({owner.TemplateName(), request, answer});
  if (s.realBoxes) return std::nullopt;
  // With one answer queued and two boxes shown, the first gets the queued answer and the second
  // the one of its default button.
  if (!s.answers.empty()) {
    s.shown.back().answer = s.answers.front();
    s.answers.pop_front();
  }
  return s.shown.back().answer;
}

void RealMessageBoxOpening(QWidget* box) {
  SeamState& s = S();
  if (!s.enabled || !s.realBoxes) return;
  seam::BoxAction action;
  if (!s.boxActions.empty()) {
    action = std::move(s.boxActions.front());
    s.boxActions.pop_front();
  }
  // The box as timer context covers its deletion before the timer fires; the guard covers its
  // deletion by the action itself.
  QPointer<QWidget> guard(box);
  QTimer::singleShot(0, box, [guard, action] {
    if (action) action();
    // An answered box may still exist but is hidden, so both cases count as dealt with.
    if (!guard || guard->isHidden()) return;
    S().unhandled.push_back(action ? "message box (left open)" : "message box");
    // Clicking the default button answers the box, so that the code waiting for it goes on.
    if (auto* mb = qobject_cast<QMessageBox*>(guard.data()))
      if (QAbstractButton* def = mb->defaultButton()) def->click();
  });
}

void AccessibleNameChanged(QWidget* w) {
  SeamState& s = S();
  if (!s.enabled || !s.recordAnnouncements) return;
  // The id is -1 when the widget is not one of a window's controls. The name is read now, so each
  // entry keeps the name as it was at that change.
  std::shared_ptr<WindowState> state = StateOf(w);
  const ControlEntry* c = state ? state->EntryOf(w) : nullptr;
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  s.announced.push_back({c ? c->id : -1, a ? a->text(QAccessible::Name).toStdString() : std::string()});
}

// Replaces the default-button answer that MessageBoxShown put down for the newest box. Without
// real boxes the recorded answer is already final.
void MessageBoxAnswered(MbResult answer) {
  SeamState& s = S();
  if (s.enabled && s.realBoxes && !s.shown.empty()) s.shown.back().answer = answer;
}

void Beeped() {
  if (S().enabled) ++S().beeps;
}

void Notified(const char* text) {
  if (S().enabled) S().notified.emplace_back(text);
}

// Enable clears the listening flag, so ListenAsScreenReader has to be called after it.
bool Listening() { return S().enabled && S().listening; }

void FocusTold(QWidget* w, int row) {
  std::shared_ptr<WindowState> state = StateOf(w);
  const ControlEntry* c = state ? state->EntryOf(w) : nullptr;
  if (S().enabled && c) S().focus.push_back({c->id, row});
}

// Kept outside SeamState, so resetting that state does not clear these two; StopListening does.
std::vector<seam::TextChangeHeard> g_textChanges;
bool g_recordingText = false;

void AccessibilityEvent(QAccessibleEvent* e) {
  if (!g_recordingText || (e->type() != QAccessible::TextUpdated && e->type() != QAccessible::TextInserted &&
                           e->type() != QAccessible::TextRemoved))
    return;
  seam::TextChangeHeard heard;
  // Only an update carries its removed and inserted text along. A separate insertion or removal is
  // still kept as an entry, with asUpdate and the texts left at their defaults, so a test can tell
  // the two forms apart.
  if (auto* u = dynamic_cast<QAccessibleTextUpdateEvent*>(e); u && e->type() == QAccessible::TextUpdated) {
    heard.asUpdate = true;
    heard.removed = u->textRemoved().toStdString();
    heard.inserted = u->textInserted().toStdString();
  }
  g_textChanges.push_back(std::move(heard));
}

void ContextMenuOpening(QWidget* menu) {
  SeamState& s = S();
  if (!s.enabled) return;
  // Counted before looking for a script, so menus nobody scripted are in the number too.
  ++s.menusOpened;
  seam::MenuAction action;
  if (!s.menuActions.empty()) {
    action = std::move(s.menuActions.front());
    s.menuActions.pop_front();
  }
  // The action may pick an item and so close or delete the menu. One still showing afterwards is
  // noted and closed, so that whatever waits for it can go on.
  QPointer<QWidget> guard(menu);
  QTimer::singleShot(0, menu, [guard, action] {
    if (action) action();
    if (!guard || guard->isHidden()) return;
    S().unhandled.push_back(action ? "context menu (left open)" : "context menu");
    guard->close();
  });
}

// Filled by position, so the order must follow the fields of testseam::Hooks.
// RealMessageBoxOpening, AccessibleNameChanged and ContextMenuOpening share one signature:
// swapping them would still compile and send calls to the wrong hook.
constexpr testseam::Hooks kHooks{DialogOpened,   MessageBoxShown, RealMessageBoxOpening, MessageBoxAnswered,
                                 AccessibleNameChanged, Beeped,   Notified,              Listening,
                                 FocusTold,      AccessibilityEvent, ContextMenuOpening};

}  // namespace

namespace seam {

void StopListening();

// StopListening comes first because the text recording lies outside SeamState. The hooks go in
// last, once the fresh state is marked enabled. Whatever was queued or recorded earlier is lost.
void Enable() {
  StopListening();
  S() = SeamState{};
  S().enabled = true;
  testseam::g_hooks = &kHooks;
}

// The hooks are taken out before the state is reset, the reverse of Enable.
void Disable() {
  StopListening();
  testseam::g_hooks = nullptr;
  S() = SeamState{};
}

void OnDialog(std::string templateName, DialogAction action) {
  S().actions[std::move(templateName)].push_back(std::move(action));
}

// Has no effect on a box shown while UseRealMessageBoxes is on; those take their actions from
// OnMessageBox.
void AnswerMessageBox(MbResult answer) { S().answers.push_back(answer); }

int Beeps() { return S().beeps; }

const std::vector<std::string>& Notifications() { return S().notified; }

void ListenAsScreenReader() { S().listening = true; }

void StopListening() {
  S().listening = false;
  g_recordingText = false;
  g_textChanges.clear();
}

// Makes w Qt's active window, so that Keyboard finds the focused widget inside it.
void Activate(Window w) {
  if (w.IsAlive()) QApplication::setActiveWindow(w.State()->widget);
}

void Maximize(Window w) {
  // Adds the flag to the state the window already has, so that other flags in it are kept.
  if (w.IsAlive()) w.State()->widget->setWindowState(w.State()->widget->windowState() | Qt::WindowMaximized);
}

bool Maximized(Window w) { return w.IsAlive() && w.State()->widget->isMaximized(); }

platform::Size WindowSize(Window w) {
  if (!w.IsAlive()) return {};
  // The size without the frame the window manager draws around the window.
  const QSize size = w.State()->widget->size();
  return {size.width(), size.height()};
}

const std::vector<FocusHeard>& FocusEvents() { return S().focus; }

void UseRealMessageBoxes(bool real) { S().realBoxes = real; }
void OnMessageBox(BoxAction action) { S().boxActions.push_back(std::move(action)); }

const std::vector<ShownBox>& ShownBoxes() { return S().shown; }
const std::vector<std::string>& OpenedDialogs() { return S().opened; }
const std::vector<std::string>& UnhandledDialogs() { return S().unhandled; }

void Click(Window w, int id) {
  QWidget* c = ControlWidget(w, id);
  if (!c) return;
  // The press alone can delete the control, for instance when taking the focus from another
  // control makes the program close the window.
  QPointer<QWidget> guard(c);
  Mouse(c, QEvent::MouseButtonPress, c->rect().center());
  if (guard) Mouse(c, QEvent::MouseButtonRelease, c->rect().center());
}

// Where a user would click on a list item: laid out and scrolled into view.
static QPoint ItemCentre(ListBox* l, int index) {
  // visualRect answers from the last layout, so a layout still pending after rows changed must be
  // done before the position is asked for.
  l->doItemsLayout();
  l->scrollTo(l->IndexOf(index));
  return l->visualRect(l->IndexOf(index)).center();
}

// An index the list does not have does nothing. The events go to the viewport, the child widget on
// which a Qt item view takes the mouse.
void SelectItem(Window w, int id, int index) {
  auto* l = dynamic_cast<ListBox*>(ControlWidget(w, id));
  if (!l || !l->Rows().Has(index)) return;
  QPoint at = ItemCentre(l, index);
  Mouse(l->viewport(), QEvent::MouseButtonPress, at);
  Mouse(l->viewport(), QEvent::MouseButtonRelease, at);
}

void DoubleClickItem(Window w, int id, int index) {
  auto* l = dynamic_cast<ListBox*>(ControlWidget(w, id));
  if (!l || !l->Rows().Has(index)) return;
  QPoint at = ItemCentre(l, index);
  Mouse(l->viewport(), QEvent::MouseButtonPress, at);
  Mouse(l->viewport(), QEvent::MouseButtonRelease, at);
  // The second press of a double click arrives as a double-click event in place of a plain press,
  // with its own release after it.
  Mouse(l->viewport(), QEvent::MouseButtonDblClick, at);
  Mouse(l->viewport(), QEvent::MouseButtonRelease, at);
}

static void TypeText(Window w, int id, const QString& text) {
  QWidget* c = ControlWidget(w, id);
  if (!c) return;
  c->setFocus(Qt::OtherFocusReason);
  for (QChar ch : text) {
    // The key code comes from the capital letter and the text keeps the case: 'a' goes as key 0x41
    // with text "a". A newline becomes the Return key with "\r", as a keyboard gives it.
    int key = ch == '\n' ? static_cast<int>(Qt::Key_Return) : static_cast<int>(ch.toUpper().unicode());
    QString t = ch == '\n' ? QString("\r") : QString(ch);
    SendKey(c, QEvent::KeyPress, key, Qt::NoModifier, t);
    SendKey(c, QEvent::KeyRelease, key, Qt::NoModifier, t);
  }
}

// Takes Windows-1252 text; characters outside that set need TypeUtf8.
void Type(Window w, int id, std::string_view text) { TypeText(w, id, FromAnsi(text)); }

void TypeUtf8(Window w, int id, std::string_view utf8) {
  TypeText(w, id, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void ClearText(Window w, int id) {
  QWidget* c = ControlWidget(w, id);
  if (!c) return;
  c->setFocus(Qt::OtherFocusReason);
  // Selects all and presses Delete rather than setting an empty text, so the edit's own key
  // handling runs as it does for a user. In a control that is neither kind of edit, just the key
  // is sent.
  if (auto* e = qobject_cast<QLineEdit*>(c)) e->selectAll();
  if (auto* m = qobject_cast<QPlainTextEdit*>(c)) m->selectAll();
  SendKey(c, QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString());
  SendKey(c, QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString());
}

// Half a keystroke, for keys held down or repeating. Letters carry their small form as text (0x41
// gives "a"); with Alt, or for codes above 0xff such as F4, the text is empty, so that nothing is
// typed.
void KeyPress(Window w, int qtKey, bool alt, bool autoRepeat) {
  SendKey(KeyTarget(w), QEvent::KeyPress, qtKey, alt ? Qt::AltModifier : Qt::NoModifier,
          alt || qtKey > 0xff ? QString() : QString(QChar(qtKey).toLower()), autoRepeat);
}

void KeyRelease(Window w, int qtKey, bool alt, bool autoRepeat) {
  SendKey(KeyTarget(w), QEvent::KeyRelease, qtKey, alt ? Qt::AltModifier : Qt::NoModifier,
          alt || qtKey > 0xff ? QString() : QString(QChar(qtKey).toLower()), autoRepeat);
}

void Key(Window w, int qtKey, bool alt, bool shift) {
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  if (alt) mods |= Qt::AltModifier;
  if (shift) mods |= Qt::ShiftModifier;
  QString text = alt || qtKey > 0xff ? QString() : QString(QChar(qtKey).toLower());
  // Qt's codes for Return, Enter and Escape lie above 0xff, so the rule before gave them no text;
  // a real keyboard sends these control characters with them.
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) text = "\r";
  if (qtKey == Qt::Key_Escape) text = QString(QChar(27));
  if (qtKey == Qt::Key_Space) text = " ";
  // Found once, so the release goes to the widget that had the press even if the focus moved in
  // between, as Tab makes it do. Return or Escape may delete it, hence the QPointer.
  QPointer<QWidget> target = KeyTarget(w);
  SendKey(target, QEvent::KeyPress, qtKey, mods, text);
  if (target) SendKey(target, QEvent::KeyRelease, qtKey, mods, text);
}

// Where a real keyboard's input goes: an open popup first, then the focused
// widget of the active window, then the modal window on top.
static QWidget* KeyboardTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  if (QWidget* f = QApplication::focusWidget()) return f;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal->focusWidget() ? modal->focusWidget() : modal;
  return QApplication::activeWindow();
}

// Needs no Window, so it can reach what has none to name: a real message box or an open menu.
void Keyboard(int key, bool alt, bool shift) {
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  if (alt) mods |= Qt::AltModifier;
  if (shift) mods |= Qt::ShiftModifier;
  QString text = alt || key > 0xff ? QString() : QString(QChar(key).toLower());
  if (key == Qt::Key_Return || key == Qt::Key_Enter) text = "\r";
  if (key == Qt::Key_Escape) text = QString(QChar(27));
  QPointer<QWidget> target = KeyboardTarget();
  SendKey(target, QEvent::KeyPress, key, mods, text);
  if (target) SendKey(target, QEvent::KeyRelease, key, mods, text);
}

static std::string RoleName(QAccessible::Role role);

void AskContextMenu(Window w, int id, MenuRequest how, int row) {
  QWidget* c = ControlWidget(w, id);
  if (!c) return;
  // For the two keyboard ways only the key is sent and no context event follows it, so a menu
  // opens only if the handling of that key asks for one.
  if (how != MenuRequest::RightClick) {
    c->setFocus(Qt::OtherFocusReason);
    const int key = how == MenuRequest::MenuKey ? Qt::Key_Menu : Qt::Key_F10;
    const Qt::KeyboardModifiers mods = how == MenuRequest::MenuKey ? Qt::NoModifier : Qt::ShiftModifier;
    QPointer<QWidget> guard(c);
    SendKey(c, QEvent::KeyPress, key, mods, QString());
    if (guard) SendKey(c, QEvent::KeyRelease, key, mods, QString());
    return;
  }
  // The right button on the row, then the context event the windowing
  // system makes of it, where the mouse is.
  QWidget* target = c;
  QPoint at = c->rect().center();
  if (auto* l = dynamic_cast<ListBox*>(c)) {
    target = l->viewport();
    // A row the list lacks stands for a click on the middle of the list as a whole.
    at = l->Rows().Has(row) ? ItemCentre(l, row) : target->rect().center();
  }
  QPointer<QWidget> guard(target);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The press or the release may delete the target, so it is looked at before each event and
    // again before the context event.
    if (!guard) return;
    // The same focus rule as in Mouse, repeated here because Mouse sends the left button.
    if (type == QEvent::MouseButtonPress)
      for (QWidget* f = target; f; f = f->isWindow() ? nullptr : f->parentWidget())
        if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
          f->setFocus(Qt::MouseFocusReason);
          break;
        }
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
                  type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
  if (!guard) return;
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at), Qt::NoModifier);
  QApplication::sendEvent(target, &request);
}

// Serves the next menu that opens. One that opens with nothing queued is closed and listed in
// UnhandledDialogs.
void OnContextMenu(MenuAction action) { S().menuActions.push_back(std::move(action)); }

bool DropFiles(Window w, int id, const std::vector<std::string>& paths) {
  QWidget* target = ControlWidget(w, id);
  if (!target) return false;
  // Scroll areas such as lists and multi-line edits take drops on their viewport.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
  data.setUrls(urls);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // As in a real drag, the drop follows only when the target accepted the entering files. True
  // means the drop was delivered, not that the program used the files.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return true;
}

int MenusOpened() { return S().menusOpened; }

// Null also when the open popup is something else, such as a combo box's list.
static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

std::vector<MenuItemHeard> OpenMenuItems() {
  std::vector<MenuItemHeard> heard;
  QMenu* menu = OpenMenu();
  QAccessibleInterface* a = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
  if (!a) return heard;
  for (int i = 0; i < a->childCount(); ++i) {
    QAccessibleInterface* item = a->child(i);
    if (!item) continue;
    // Relies on the menu's accessible children being in the order of its actions, so that child i
    // is action i.
    heard.push_back({RoleName(item->role()), item->text(QAccessible::Name).toStdString(),
                     menu->activeAction() == menu->actions().value(i)});
  }
  return heard;
}

void PickMenuItem(std::string_view name) {
  QMenu* menu = OpenMenu();
  if (!menu) return;
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  // Mnemonic marks do not count: an item with the text "&Copy" is found as "Copy".
  auto matches = [&](const QAction* a) { return a && QString(a->text()).remove('&') == wanted; };
  bool there = false;
  for (const QAction* a : menu->actions()) there = there || matches(a);
  // Escape closes the menu without a choice, so an unknown name does not leave it open.
  if (!there) {
    Keyboard(Qt::Key_Escape);
    return;
  }
  // Moves the highlight as a user would, looking at it before each step. The count ends the loop
  // when Down does not reach the item: a menu of 3 actions gets at most 4 presses.
  for (qsizetype step = 0; step <= menu->actions().size() && !matches(menu->activeAction()); ++step)
    Keyboard(Qt::Key_Down);
  Keyboard(Qt::Key_Return);
}

void OpenDropDown(Window w, int id) {
  QWidget* c = ControlWidget(w, id);
  if (!c) return;
  c->setFocus(Qt::OtherFocusReason);
  SendKey(c, QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier, QString());
  SendKey(c, QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier, QString());
}

bool DropDownOpen(Window w, int id) {
  auto* box = qobject_cast<QComboBox*>(ControlWidget(w, id));
  return box && box->view()->isVisible();
}

Rect DropDownListRect(Window w, int id) {
  auto* box = qobject_cast<QComboBox*>(ControlWidget(w, id));
  if (!box || !box->view()->isVisible()) return {};
  QWidget* list = box->view()->window();
  // The list is a popup window of its own, so its corner goes through screen coordinates into
  // those of w. Right and bottom are exclusive: a list 100 wide at x 20 ends at 120.
  QPoint topLeft = w.State()->widget->mapFromGlobal(list->mapToGlobal(QPoint(0, 0)));
  return {topLeft.x(), topLeft.y(), topLeft.x() + list->width(), topLeft.y() + list->height()};
}

int DropDownRowsShown(Window w, int id) {
  auto* box = qobject_cast<QComboBox*>(ControlWidget(w, id));
  if (!box || !box->view()->isVisible() || box->count() == 0) return 0;
  // Whole rows only: a height of 130 with rows of 16 gives 8. The maximum keeps a row height of 0
  // or -1 from spoiling the division.
  return box->view()->viewport()->height() / std::max(1, box->view()->sizeHintForRow(0));
}

void Paste(Window w, int id, std::string_view text) {
  QWidget* c = ControlWidget(w, id);
  if (!c) return;
  // Replaces what the clipboard held. The text then goes in through the control's own handling of
  // Ctrl+V, whose character is 0x16 (0x56 & 0x1f).
  QApplication::clipboard()->setText(FromAnsi(text));
  c->setFocus(Qt::OtherFocusReason);
  QPointer<QWidget> guard(c);
  SendKey(c, QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
  if (guard) SendKey(c, QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
}

double ListRowsShown(Window w, int id) {
  auto* l = dynamic_cast<ListBox*>(ControlWidget(w, id));
  // Not rounded, so a row cut at the bottom edge shows: 40 pixels with rows of 16 give 2.5.
  return l ? static_cast<double>(l->viewport()->height()) / l->RowHeight() : 0;
}

bool EditScrolls(Window w, int id) {
  auto* m = qobject_cast<QPlainTextEdit*>(ControlWidget(w, id));
  // A range above 0 means the text is larger than the edit, whether or not a bar is drawn.
  return m && (m->verticalScrollBar()->maximum() > 0 || m->horizontalScrollBar()->maximum() > 0);
}

void SystemClose(Window w) {
  if (w.IsAlive()) platform::SystemClose(*w.State());
}

// Makes the timer go off now without waiting for its interval and without stopping it. The id is
// the program's own, translated to Qt's; one that is not set does nothing.
void FireTimer(Window w, int id) {
  if (!w.IsAlive() || !w.State()->timers.count(id)) return;
  QTimerEvent e(w.State()->timers.at(id));
  QApplication::sendEvent(w.State()->widget, &e);
}

void ProcessEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Controls let go outside any event loop (a re-created list) are deleted
  // here as a running loop would delete them, not kept until the end.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

static std::string RoleName(QAccessible::Role role) {
  static const std::map<QAccessible::Role, const char*> kNames{
      {QAccessible::Button, "button"},        {QAccessible::StaticText, "label"},
      {QAccessible::EditableText, "text"},    {QAccessible::List, "list"},
      {QAccessible::ComboBox, "combo box"},   {QAccessible::CheckBox, "check box"},
      {QAccessible::RadioButton, "radio button"}, {QAccessible::Grouping, "group"},
      {QAccessible::Separator, "separator"},  {QAccessible::Border, "border"},
      {QAccessible::MenuItem, "menu item"},   {QAccessible::PopupMenu, "menu"},
      {QAccessible::Dialog, "dialog"},        {QAccessible::Window, "window"},
      {QAccessible::Client, "client"},       {QAccessible::Graphic, "picture"},
  };
  auto it = kNames.find(role);
  // A role not in the table comes back with its number, as "role " and the digits, so that it can
  // still be told apart.
  return it == kNames.end() ? "role " + std::to_string(static_cast<int>(role)) : it->second;
}

AccessibleInfo Accessible(Window w, int id) {
  // Id 0 means the window itself, not a control.
  QWidget* target = id == 0 && w.IsAlive() ? w.State()->widget.data() : ControlWidget(w, id);
  QAccessibleInterface* a = target ? QAccessible::queryAccessibleInterface(target) : nullptr;
  if (!a) return {};
  AccessibleInfo info{RoleName(a->role()), a->text(QAccessible::Name).toStdString(),
                      a->text(QAccessible::Value).toStdString(), a->text(QAccessible::Description).toStdString(),
                      std::string(), a->state().checked != 0, std::string()};
  for (const auto& [label, relation] : a->relations(QAccessible::Label))
    if (info.labelledBy.empty()) info.labelledBy = label->text(QAccessible::Name).toStdString();
  info.toolTip = target->toolTip().toStdString();
  info.shown = !a->state().invisible;
  return info;
}

namespace {
AccessibleTextInfo TextInfoOf(QWidget* target);
}  // namespace

AccessibleTextInfo AccessibleText(Window w, int id) { return TextInfoOf(ControlWidget(w, id)); }

AccessibleTextInfo HelpText() {
  // The help window is looked for among the visible top-level widgets, since it is not reached
  // through a Window and a control id.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* help = dynamic_cast<HelpWindow*>(w); help && help->isVisible()) return TextInfoOf(help->Browser());
  return {};
}

namespace {

AccessibleTextInfo TextInfoOf(QWidget* target) {
  QAccessibleInterface* a = target ? QAccessible::queryAccessibleInterface(target) : nullptr;
  QAccessibleTextInterface* t = a ? a->textInterface() : nullptr;
  if (!t) return {};
  AccessibleTextInfo info;
  info.readable = true;
  info.readOnly = a->state().readOnly;
  info.caret = t->cursorPosition();
  // Without a selection, start and end keep the defaults of AccessibleTextInfo.
  if (t->selectionCount() > 0) t->selection(0, &info.selectionStart, &info.selectionEnd);
  int start = 0, end = 0;
  info.lineAtCaret = t->textAtOffset(info.caret, QAccessible::LineBoundary, &start, &end).toStdString();
  return info;
}

}  // namespace

TextPiece AccessibleTextPiece(Window w, int id, int offset, TextUnit unit, TextQuery query) {
  QWidget* target = ControlWidget(w, id);
  QAccessibleInterface* a = target ? QAccessible::queryAccessibleInterface(target) : nullptr;
  QAccessibleTextInterface* t = a ? a->textInterface() : nullptr;
  if (!t) return {};
  // Indexed by the value of TextUnit, so the order here must follow that enumeration.
  static constexpr QAccessible::TextBoundaryType kTypes[] = {
      QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
      QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
  const QAccessible::TextBoundaryType type = kTypes[static_cast<int>(unit)];
  TextPiece piece;
  // Tells an empty piece of text from a control that offers no text interface at all.
  piece.answered = true;
  piece.length = t->characterCount();
  QString text;
  switch (query) {
    case TextQuery::At: text = t->textAtOffset(offset, type, &piece.start, &piece.end); break;
    case TextQuery::Before: text = t->textBeforeOffset(offset, type, &piece.start, &piece.end); break;
    case TextQuery::After: text = t->textAfterOffset(offset, type, &piece.start, &piece.end); break;
  }
  piece.text = text.toStdString();
  return piece;
}

std::vector<std::string> LooseTexts(Window w) {
  std::vector<std::string> loose;
  if (!w.IsAlive()) return loose;
  for (const ControlEntry& c : w.State()->controls) {
    if (!c.widget || !dynamic_cast<StaticText*>(c.widget.data())) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget);
    // A text with any relation, such as being the label of an edit, is not loose. What remains is
    // visible text that a screen reader ties to no control.
    if (!a || a->state().invisible || !a->relations(QAccessible::AllRelations).isEmpty()) continue;
    loose.push_back(a->text(QAccessible::Name).toStdString());
  }
  return loose;
}

std::vector<std::string> AccessibleItems(Window w, int id) {
  std::vector<std::string> items;
  QWidget* target = ControlWidget(w, id);
  QAccessibleInterface* a = target ? QAccessible::queryAccessibleInterface(target) : nullptr;
  if (!a) return items;
  for (int i = 0; i < a->childCount(); ++i) {
    QAccessibleInterface* c = a->child(i);
    if (!c) continue;
    // A list's items are its direct children, while a combo box holds its drop-down list as a
    // child and the items one level further down.
    if (c->childCount() == 0) items.push_back(c->text(QAccessible::Name).toStdString());
    for (int j = 0; j < c->childCount(); ++j)
      if (QAccessibleInterface* item = c->child(j)) items.push_back(item->text(QAccessible::Name).toStdString());
  }
  return items;
}

// Each call starts afresh; recording goes on until StopListening, which Enable and Disable call
// too.
void RecordTextChanges() {
  g_textChanges.clear();
  g_recordingText = true;
}

const std::vector<TextChangeHeard>& TextChanges() { return g_textChanges; }

void ControlKey(Window w, int qtKey) {
  QPointer<QWidget> target = KeyTarget(w);
  // The control character a keyboard sends with Ctrl: for C, 0x43 & 0x1f gives 0x03.
  const QString text(QChar(qtKey & 0x1f));
  SendKey(target, QEvent::KeyPress, qtKey, Qt::ControlModifier, text);
  if (target) SendKey(target, QEvent::KeyRelease, qtKey, Qt::ControlModifier, text);
}

static QScrollBar* HorizontalScrollBar(Window w, int id) {
  auto* area = qobject_cast<QAbstractScrollArea*>(ControlWidget(w, id));
  return area ? area->horizontalScrollBar() : nullptr;
}

bool HorizontalScrollBarShown(Window w, int id) {
  QScrollBar* bar = HorizontalScrollBar(w, id);
  return bar && bar->isVisible();
}

int HorizontalScrollPosition(Window w, int id) {
  QScrollBar* bar = HorizontalScrollBar(w, id);
  return bar ? bar->value() : 0;
}

void RecordAnnouncements() { S().recordAnnouncements = true; }

const std::vector<Announcement>& Announcements() { return S().announced; }

std::vector<CutText> CutTexts(Window w) {
  std::vector<CutText> cut;
  if (!w.IsAlive()) return cut;
  for (const ControlEntry& c : w.State()->controls) {
    if (!c.widget) continue;
    // Controls for which MeasureText gives no measure are passed over.
    const std::optional<TextRoom> room = MeasureText(c.widget, c.widget->font());
    if (room && !room->Fits()) cut.push_back({c.id, FromAnsi(c.text).toStdString(), room->needed, room->room});
  }
  return cut;
}

ListLineRoom ListLines(Window w, int id) {
  if (auto* v = dynamic_cast<TextView*>(ControlWidget(w, id))) {
    QScrollBar* bar = v->horizontalScrollBar();
    const int widest = QFontMetrics(v->font()).horizontalAdvance(v->Line(v->LongestLine()));
    return {widest, v->LineRoom(), bar->maximum(), v->LineRoom() + bar->maximum(), bar->isVisibleTo(v)};
  }
  auto* l = dynamic_cast<ListBox*>(ControlWidget(w, id));
  if (!l) return {};
  // The scroll range is worked out during the layout, so the layout is done before the range is
  // read.
  l->doItemsLayout();
  QScrollBar* bar = l->horizontalScrollBar();
  return {l->WidestLine(l->font()), l->LineRoom(), bar->maximum(), l->viewport()->width() + bar->maximum(),
          bar->isVisibleTo(l)};
}

Color PixelAt(Window w, int x, int y) {
  if (!w.IsAlive()) return {};
  const QImage image = w.State()->widget->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  // x and y are in the window's own units and the image is in device pixels: at a ratio of 2, x 10
  // reads column 20.
  const QColor c = image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}

// Draws the window anew instead of copying the screen, so other windows lying over it do not show.
// False also when the image cannot be saved.
bool Grab(Window w, const std::string& pngPath) {
  if (!w.IsAlive()) return false;
  return w.State()->widget->grab().save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace seam
}  // namespace platform
