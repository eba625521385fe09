// The Window handle's operations on the window itself (caption, size,
// focus, End, posted messages, timers) and on its controls by id (text,
// state, font, list rows). Each finds the control's widget in the window's
// state and acts on it by its Qt class; texts turn between the program's
// Windows-1252 with CR LF line breaks and Qt's strings here. Re-creating a
// control, naming controls for screen readers and sizing the client area
// are in window_items.cpp.
#include "platform/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "platform/qt/accessibility.h"
#include "platform/qt/controls.h"
#include "platform/qt/drop_down_list.h"
#include "platform/qt/edits.h"
#include "platform/qt/font_map.h"
#include "platform/qt/host_widget.h"
#include "platform/qt/list_box.h"
#include "platform/qt/list_model.h"
#include "platform/qt/list_order.h"
#include "platform/qt/static_text.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/text_room.h"
#include "platform/qt/text_view.h"

namespace platform {
namespace {

// Null for an empty handle, a destroyed window, an unknown id or an entry whose widget is gone. A
// caller that gets a widget may therefore use s_->Control(id) without testing it again.
QWidget* Item(const std::shared_ptr<WindowState>& s, int id) {
  if (!s || s->destroyed) return nullptr;
  ControlEntry* c = s->Control(id);
  return c ? c->widget.data() : nullptr;
}

// The size counts a terminating null, as for a C buffer: "Hello!" with size 5 comes back as
// "Hell". Zero is handled first because bufferSize - 1 is unsigned and would wrap to a huge limit.
std::string Cut(std::string text, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  if (text.size() > bufferSize - 1) text.resize(bufferSize - 1);
  return text;
}

// Windows line breaks in the program's texts, plain ones in the widgets.
QString ToWidgetLines(std::string_view ansi) {
  QString t = FromAnsi(ansi);
  t.replace("\r\n", "\n");
  return t;
}

// Expects plain line feeds only; a CR LF already in the text would become CR CR LF.
std::string FromWidgetLines(const QString& text) {
  QString t = text;
  t.replace("\n", "\r\n");
  return ToAnsi(t);
}

// Sorted list boxes and combo boxes place a new item by case-insensitive
// comparison, after every item that compares equal to it: the first item
// that sorts after it, found by halving the range.
int SortedPosition(const ListModel& rows, const QString& text) {
  // The rows must already be in this order. With rows a, B, b, c and the new text "b", mid 2
  // compares equal and moves low to 3, then mid 3 is greater and moves high to 3, so the item goes
  // in at 3, before c.
  int low = 0, high = rows.Count();
  while (low < high) {
    int mid = low + (high - low) / 2;
    if (QString::compare(rows.Text(mid), text, Qt::CaseInsensitive) <= 0) low = mid + 1;
    else high = mid;
  }
  return low;
}

// The rows of a list box or a drop-down combo box; null for other controls.
ListModel* RowsOf(QWidget* w) {
  // A null widget passes through both casts as null, so callers hand in Item's result unchecked.
  if (auto* l = dynamic_cast<ListBox*>(w)) return &l->Rows();
  if (auto* b = dynamic_cast<DropDownList*>(w)) return &b->Rows();
  return nullptr;
}

}  // namespace

// The state lives as long as any handle to it and can outlast its widget, hence the tests of both
// the flag and the widget.
bool Window::IsAlive() const { return s_ && !s_->destroyed && s_->widget; }

std::string Window::TemplateName() const { return s_ ? s_->tmpl.name : std::string(); }

Window Window::Parent() const { return s_ ? s_->parent : Window(); }

void Window::SetText(std::string_view text) const {
  if (IsAlive()) s_->widget->setWindowTitle(FromAnsi(text));
}

void Window::SetDescription(std::string_view text) const {
  if (IsAlive()) s_->widget->setAccessibleDescription(FromAnsi(text));
}

Size Window::ClientSize() const {
  if (!IsAlive()) return {};
  return {s_->widget->width(), s_->widget->height()};
}

Rect Window::OuterRect() const {
  if (!IsAlive()) return {};
  QRect r = s_->widget->frameGeometry();
  // QRect::right() is left + width - 1, so the edges are worked out here: left 10 and width 100
  // give 110, just past the last pixel.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void Window::Move(int x, int y, int width, int height) const {
  if (!IsAlive()) return;
  QWidget* w = s_->widget;
  QRect frame = w->frameGeometry();
  QRect inner = w->geometry();
  // The size given is the outer one, while setFixedSize takes the size inside the frame. With a
  // frame 408 wide around 400, a width of 500 leaves 492. For a hidden window nothing is
  // subtracted.
  int fw = w->isVisible() ? frame.width() - inner.width() : 0;
  int fh = w->isVisible() ? frame.height() - inner.height() : 0;
  w->setFixedSize(std::max(0, width - fw), std::max(0, height - fh));
  w->move(x, y);
}

void Window::SetFocus() const {
  if (!IsAlive()) return;
  s_->widget->setFocusPolicy(Qt::StrongFocus);
  // Qt gives the keyboard focus only within the active window, so activation is asked for first.
  s_->widget->activateWindow();
  s_->widget->setFocus(Qt::OtherFocusReason);
}

// focusWidget is the widget that has the focus or would get it on activation, so the answer does
// not depend on the window being active.
bool Window::HasFocus() const { return IsAlive() && s_->widget->focusWidget() == s_->widget.data(); }

void Window::Destroy() const {
  if (s_) DestroyWindow(s_);
}

void Window::End(int result) const {
  // Once a result is held, a further call changes nothing.
  if (!s_ || s_->result) return;
  s_->result = result;
  // Gone from the screen at once, so that nothing asked after the end
  // stands over a dialog that is about to close.
  if (s_->widget) s_->widget->hide();
  // A window without a loop of its own is only hidden.
  if (s_->loop) s_->loop->quit();
}

bool Window::IsShown() const { return IsAlive() && s_->widget->isVisible(); }

void Window::PostCommand(int id, Notify notify) const {
  // The event queue takes ownership of the event and deletes it after delivery.
  if (IsAlive())
    QCoreApplication::postEvent(s_->widget, new PostedEvent(PostedEvent::What::Message, CommandMessage(id, notify)));
}

void Window::PostClose() const {
  if (IsAlive()) QCoreApplication::postEvent(s_->widget, new PostedEvent(PostedEvent::What::Close, Message{}));
}

void Window::SetTimer(int id, int milliseconds) const {
  if (!IsAlive()) return;
  // Qt hands out its own timer ids, which the map ties to the program's. Without this, setting the
  // same id twice would leave the first timer running with no entry to stop it by.
  KillTimer(id);
  s_->timers[id] = s_->widget->startTimer(milliseconds);
}

void Window::KillTimer(int id) const {
  if (!IsAlive()) return;
  auto it = s_->timers.find(id);
  if (it == s_->timers.end()) return;
  s_->widget->killTimer(it->second);
  s_->timers.erase(it);
}

bool Window::HasItem(int id) const { return Item(s_, id) != nullptr; }

void Window::SetItemText(int id, std::string_view text) const {
  QWidget* w = Item(s_, id);
  if (!w) return;
  ControlEntry* c = s_->Control(id);
  if (auto* v = dynamic_cast<TextView*>(w)) {
    // The view holds the text: no second copy of a long listing here, and
    // none for the dialog manager to look for mnemonics in.
    c->text.clear();
    v->SetText(ViewLines(text));
    FitTextToRoom(v);
    return;
  }
  c->text = std::string(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(FromAnsi(text));
    // A text longer than the box shows from its start, as it reads.
    e->setCursorPosition(0);
    TellWhenBack(e);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    m->setPlainText(ToWidgetLines(text));
  } else if (auto* l = dynamic_cast<StaticText*>(w)) {
    l->SetText(c->text);
    FitTextToRoom(l);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(FromAnsi(text));
    b->setShortcut(QKeySequence());
    FitTextToRoom(b);
    ShowNameAsToolTip(*c);
    b->update();
  } else {
    w->setWindowTitle(FromAnsi(text));
  }
}

std::string Window::ItemText(int id, std::size_t bufferSize) const {
  QWidget* w = Item(s_, id);
  if (!w) return {};
  if (auto* e = qobject_cast<QLineEdit*>(w)) return Cut(ToAnsi(e->text()), bufferSize);
  // Line breaks are widened before the cut, so each counts as two bytes against the buffer size.
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return Cut(FromWidgetLines(m->toPlainText()), bufferSize);
  if (auto* v = dynamic_cast<TextView*>(w)) return Cut(ProgramLines(v->Bytes()), bufferSize);
  if (auto* b = qobject_cast<QComboBox*>(w)) return Cut(ToAnsi(b->currentText()), bufferSize);
  return Cut(s_->Control(id)->text, bufferSize);
}

void Window::EnableItem(int id, bool enable) const {
  if (QWidget* w = Item(s_, id)) w->setEnabled(enable);
}

bool Window::IsItemEnabled(int id) const {
  QWidget* w = Item(s_, id);
  return w && w->isEnabled();
}

void Window::SetFocusItem(int id) const {
  if (QWidget* w = Item(s_, id)) w->setFocus(Qt::OtherFocusReason);
}

void Window::SetFocusItemTelling(int id, std::string_view result) const {
  if (QWidget* w = Item(s_, id)) FocusTelling(w, FromAnsi(result));
}

void Window::Say(std::string_view text) const {
  if (IsAlive() && ScreenReaderListening()) Announce(s_->widget, FromAnsi(text));
}

void Window::SelectItemText(int id) const {
  if (QWidget* w = Item(s_, id)) SelectWholeText(w);
}

int Window::FocusItem() const {
  if (!IsAlive()) return 0;
  QWidget* f = s_->widget->focusWidget();
  // The focus may sit on a widget inside a control, so the search climbs the parents until one has
  // an entry, and stops at the window.
  for (QWidget* p = f; p && p != s_->widget; p = p->parentWidget())
    if (const ControlEntry* e = s_->EntryOf(p)) return e->id;
  return 0;
}

void Window::CheckItem(int id, bool checked) const {
  if (auto* b = qobject_cast<QAbstractButton*>(Item(s_, id))) {
    // Keeps a change made by the program from being signalled like a click.
    QSignalBlocker quiet(b);
    b->setChecked(checked);
  }
}

bool Window::IsItemChecked(int id) const {
  auto* b = qobject_cast<QAbstractButton*>(Item(s_, id));
  return b && b->isChecked();
}

void Window::LimitItemText(int id, int characters) const {
  QWidget* w = Item(s_, id);
  if (!w) return;
  s_->Control(id)->limit = characters;
  // QLineEdit also cuts text it already holds down to the new limit.
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(characters);
  if (auto* m = dynamic_cast<MultiLineEdit*>(w)) m->SetLimit(characters);
}

void Window::SetItemFont(int id, const FontDesc& font) const {
  if (QWidget* w = Item(s_, id)) GiveFont(w, MakeFont(font));
}

Rect Window::ItemRect(int id) const {
  QWidget* w = Item(s_, id);
  if (!w) return {};
  QRect g = w->geometry();
  return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void Window::ListReset(int id) const {
  QWidget* w = Item(s_, id);
  if (ListModel* rows = RowsOf(w)) {
    // Emptying a combo box changes its current index, which would otherwise be signalled.
    QSignalBlocker quiet(w);
    rows->Clear();
  }
}

int Window::ListAdd(int id, std::string_view text) const {
  QWidget* w = Item(s_, id);
  ListModel* rows = RowsOf(w);
  if (!rows) return -1;
  const bool sorted = (s_->Control(id)->style & kSort) != 0;
  QSignalBlocker quiet(w);
  const int at = sorted ? SortedPosition(*rows, FromAnsi(text)) : rows->Count();
  rows->Insert(at, text);
  if (auto* b = qobject_cast<QComboBox*>(w)) {
    // A combo box would select its first item; it stays without a selection.
    if (rows->Count() == 1) b->setCurrentIndex(-1);
    FitTextToRoom(b);
  }
  return at;
}

int Window::ListFill(int id, ListLines lines) const {
  QWidget* w = Item(s_, id);
  ListModel* rows = RowsOf(w);
  if (!rows) return -1;
  // A sorted list places each line after every line before it that
  // compares equal, as adding them one by one places them.
  const bool sorted = (s_->Control(id)->style & kSort) != 0;
  // order[i] is the line that goes to row i; it stays empty for an unsorted list, whose lines keep
  // their own order.
  std::vector<std::uint32_t> order;
  if (sorted) order = SortedOrder(lines);
  // Worked out before the lines are moved into the model. With order {2, 0, 1} the first line
  // stands in row 1.
  int firstAt = lines.Empty() ? -1 : 0;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == 0) firstAt = static_cast<int>(i);
  QSignalBlocker quiet(w);
  rows->Replace(std::move(lines), order);
  // A combo box would select its first item; it stays without a selection.
  if (auto* b = qobject_cast<QComboBox*>(w)) {
    b->setCurrentIndex(-1);
    FitTextToRoom(b);
  }
  return firstAt;
}

int Window::ListDelete(int id, int index) const {
  QWidget* w = Item(s_, id);
  ListModel* rows = RowsOf(w);
  if (!rows || !rows->Has(index)) return -1;
  QSignalBlocker quiet(w);
  rows->Remove(index);
  return rows->Count();
}

void Window::ListSetData(int id, int index, std::int32_t data) const {
  if (ListModel* rows = RowsOf(Item(s_, id))) rows->SetData(index, data);
}

std::int32_t Window::ListData(int id, int index) const {
  ListModel* rows = RowsOf(Item(s_, id));
  // A missing row gives -1 too, which cannot be told from a stored -1.
  return rows && rows->Has(index) ? rows->Data(index) : -1;
}

int Window::ListCount(int id) const {
  ListModel* rows = RowsOf(Item(s_, id));
  return rows ? rows->Count() : 0;
}

int Window::ListSelection(int id) const {
  QWidget* w = Item(s_, id);
  if (auto* l = dynamic_cast<ListBox*>(w)) return l->SelectedRow();
  if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentIndex();
  return -1;
}

void Window::ListSetSelection(int id, int index) const {
  QWidget* w = Item(s_, id);
  if (auto* l = dynamic_cast<ListBox*>(w)) {
    l->SelectRow(index);
    if (l->Rows().Has(index)) l->scrollTo(l->IndexOf(index));
  } else if (auto* b = qobject_cast<QComboBox*>(w)) {
    QSignalBlocker quiet(b);
    b->setCurrentIndex(index < b->count() ? index : -1);
  }
}

int Window::ListTopIndex(int id) const {
  auto* l = dynamic_cast<ListBox*>(Item(s_, id));
  if (!l) return -1;
  l->doItemsLayout();
  return l->indexAt(QPoint(1, 1)).row();
}

void Window::ListSetTopIndex(int id, int index) const {
  auto* l = dynamic_cast<ListBox*>(Item(s_, id));
  if (!l || !l->Rows().Has(index)) return;
  l->doItemsLayout();
  l->scrollTo(l->IndexOf(index), QAbstractItemView::PositionAtTop);
}

std::string Window::ListText(int id, int index) const {
  ListModel* rows = RowsOf(Item(s_, id));
  return rows && rows->Has(index) ? std::string(rows->Bytes(index)) : std::string();
}

int Window::ListFindData(int id, std::int32_t data) const {
  ListModel* rows = RowsOf(Item(s_, id));
  if (!rows) return -1;
  for (int i = 0, n = rows->Count(); i < n; ++i)
    if (rows->Data(i) == data) return i;
  return -1;
}

int Window::ListFindPrefix(int id, std::string_view prefix) const {
  ListModel* rows = RowsOf(Item(s_, id));
  if (!rows) return -1;
  const QString p = FromAnsi(prefix);
  // Searches from the top, so the first match wins; an empty prefix matches row 0.
  for (int i = 0, n = rows->Count(); i < n; ++i)
    if (rows->Text(i).startsWith(p, Qt::CaseInsensitive)) return i;
  return -1;
}

FontDesc Window::Font() const {
  FontDesc d = DialogFont();
  if (s_ && s_->isDialog) {
    d.face = s_->tmpl.fontFace;
    // Points to pixels at 96 per inch, rounded to nearest: 8 points give (768 + 36) / 72 = 11. The
    // minus sign asks for a character height rather than a cell height.
    d.height = -((s_->tmpl.fontPoints * 96 + 36) / 72);
  }
  return d;
}

Size ScreenSize() {
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a screen a small standard size is reported, so callers do not get zeros.
  if (!s) return {640, 480};
  return {s->geometry().width(), s->geometry().height()};
}

}  // namespace platform
