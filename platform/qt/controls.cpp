/*
 * Builds the Qt widget for each control a dialog template describes and ties it to the owner
 * window's procedure. MakeControl picks a builder by kind, sets geometry, focus and visibility,
 * records the widget in the owner's controls, then asks the owner for colours and fits the text.
 * User actions and text changes travel the other way, from a Qt signal or callback through
 * SendCommand to the owner as a command message. An owner-drawn button instead asks its owner for
 * a picture on each paint and shows it from a canvas it keeps.
 */
#include "platform/qt/controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/drop_down_list.h"
#include "platform/qt/edits.h"
#include "platform/qt/font_map.h"
#include "platform/qt/list_box.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/static_text.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/text_room.h"
#include "platform/qt/text_view.h"

namespace platform {
namespace {

QColor ToQ(Color c) { return QColor(c.r, c.g, c.b); }

// Finds the control's id through its entry in the owner's list. A widget without a window state or
// an entry sends nothing, which is the case while MakeControl is still building it.
void SendCommand(QWidget* w, Notify n) {
  std::shared_ptr<WindowState> s = StateOf(w);
  if (!s) return;
  if (const ControlEntry* e = s->EntryOf(w)) s->Send(CommandMessage(e->id, n));
}

// Mnemonic-free text, so that Qt registers no shortcut of its own: the
// dialog manager handles mnemonics itself.
void SetButtonText(QAbstractButton* b, const std::string& text) {
  b->setText(FromAnsi(text));
  // Must follow setText, which sets a shortcut of its own from an ampersand in the text.
  b->setShortcut(QKeySequence());
}

QWidget* MakeButton(WindowState& owner, const ControlTemplate& c) {
  QWidget* parent = owner.widget.data();
  QAbstractButton* b = nullptr;
  switch (c.kind) {
    case ControlKind::IconButton: b = new OwnerDrawButton(parent); break;
    case ControlKind::CheckBox: b = new QCheckBox(parent); break;
    case ControlKind::RadioButton: {
      auto* r = new QRadioButton(parent);
      // Qt would otherwise let all radio buttons of one parent check each other out, across the
      // template's groups; JoinRadioGroup does the grouping instead.
      r->setAutoExclusive(false);
      b = r;
      break;
    }
    default: {
      auto* p = new QPushButton(parent);
      // The dialog manager takes Enter; the default button only looks it.
      p->setAutoDefault(false);
      p->setDefault(c.kind == ControlKind::DefPushButton);
      b = p;
    }
  }
  SetButtonText(b, c.text);
  // Qt emits clicked for a user's click or a call of click(), not for setChecked, so setting a
  // check mark from code sends no command.
  QObject::connect(b, &QAbstractButton::clicked, b, [b] { SendCommand(b, Notify::Clicked); });
  return b;
}

// Radio buttons of one group (from a "group" style to the next) check each
// other out.
void JoinRadioGroup(WindowState& owner, QAbstractButton* radio, const ControlTemplate& c) {
  static const char* kGroupProperty = "quorvaneRadioGroup";
  QWidget* parent = owner.widget.data();
  QButtonGroup* group = nullptr;
  // The parent remembers the group begun last, so radio buttons must be made in template order.
  // With A (group), B, C (group), D, A starts one group that B joins, and C starts another that D
  // joins. A first radio button without the style finds no group and gets a new one below.
  if (!c.Has(kGroup)) group = parent->property(kGroupProperty).value<QButtonGroup*>();
  if (!group) {
    group = new QButtonGroup(parent);
    group->setExclusive(true);
    parent->setProperty(kGroupProperty, QVariant::fromValue(group));
  }
  group->addButton(radio);
}

// A read-only multi-line edit shows long texts (the report listing): a view
// that lays out only the lines in sight.
QWidget* MakeTextView(WindowState& owner, const ControlTemplate& c) {
  auto* v = new TextView(owner.widget.data());
  v->setVerticalScrollBarPolicy(c.Has(kVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  v->setHorizontalScrollBarPolicy(c.Has(kHScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  if (!c.Has(kBorder)) v->setFrameStyle(QFrame::NoFrame);
  // Filled before the change callback is set, so the template's own text is not reported as a
  // change.
  v->SetText(ViewLines(c.text));
  v->OnChange([v] { SendCommand(v, Notify::Change); });
  return v;
}

QWidget* MakeEdit(WindowState& owner, const ControlTemplate& c) {
  QWidget* parent = owner.widget.data();
  if (c.Has(kMultiLine) && c.Has(kReadOnly)) return MakeTextView(owner, c);
  if (c.Has(kMultiLine)) {
    auto* e = new MultiLineEdit(parent, c.style);
    // A plain text edit would otherwise take Tab as a character and hold the keyboard focus.
    e->setTabChangesFocus(true);
    e->setReadOnly(c.Has(kReadOnly));
    // Either horizontal scrolling style turns wrapping off. MultiLineEdit::Fits reads this mode:
    // without wrapping it measures each paragraph as one line of unlimited width.
    e->setLineWrapMode(c.Has(kAutoHScroll) || c.Has(kHScroll) ? QPlainTextEdit::NoWrap
                                                              : QPlainTextEdit::WidgetWidth);
    // The bars are fixed on or off, never "as needed", so the viewport that Fits measures does not
    // change size while text is typed.
    e->setVerticalScrollBarPolicy(c.Has(kVScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(c.Has(kHScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!c.Has(kBorder)) e->setFrameStyle(QFrame::NoFrame);
    // Goes straight into the document, past the limit and room checks that typed and pasted text
    // meets in Insert.
    e->setPlainText(FromAnsi(c.text));
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] { SendCommand(e, Notify::Change); });
    return e;
  }
  auto* e = new SingleLineEdit(parent, c.style);
  e->setReadOnly(c.Has(kReadOnly));
  e->setFrame(c.Has(kBorder));
  // The mode also changes what fits: SingleLineEdit::Fits then measures a row of password
  // characters as long as the text, not the text itself.
  if (c.Has(kPassword)) e->setEchoMode(QLineEdit::Password);
  e->setText(FromAnsi(c.text));
  // textChanged also fires when code sets the text, so the owner hears of those changes as well as
  // typed ones.
  QObject::connect(e, &QLineEdit::textChanged, e, [e] { SendCommand(e, Notify::Change); });
  return e;
}

QWidget* MakeList(WindowState& owner, const ControlTemplate& c) {
  QWidget* parent = owner.widget.data();
  auto* l = new ListBox(parent, c.style);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  // The view measures one row and takes its height for the others, which keeps long lists quick
  // but requires rows of equal size.
  l->setUniformItemSizes(true);
  l->setTextElideMode(Qt::ElideNone);  // long lines are cut at the edge, not shortened
  l->setVerticalScrollBarPolicy(c.Has(kVScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // A line wider than the box, even condensed, is reached by scrolling.
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A list's border is one black line, as the old platform drew it, so
  // that its lines have all the room the template gives the box.
  l->setFrameStyle(c.Has(kBorder) ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  l->setLineWidth(1);
  // Without this style none of the three connections is made, and the list sends no commands.
  if (c.Has(kNotify)) {
    // A list told to keep quiet (its signals blocked) does not notify.
    QObject::connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, l, [l] {
      if (!l->signalsBlocked()) SendCommand(l, Notify::SelChange);
    });
    // This signal comes from the list itself, so blocking the list's signals silences it without a
    // test. The selection model above is a separate object and needs one.
    QObject::connect(l, &QAbstractItemView::doubleClicked, l, [l] { SendCommand(l, Notify::DblClk); });
    l->OnKeyboardSelection([l] { SendCommand(l, Notify::SelChange); });
  }
  return l;
}

QWidget* MakeCombo(WindowState& owner, const ControlTemplate& c) {
  auto* box = new DropDownList(owner.widget.data(), c.style);
  // Sent whatever the style. Picks from the open list and keyboard moves call it; a
  // setCurrentIndex from code does not. Set it once only, since each OnSelection call adds another
  // connection and a pick would then notify twice.
  box->OnSelection([box] { SendCommand(box, Notify::SelChange); });
  return box;
}

QWidget* MakeStatic(WindowState& owner, const ControlTemplate& c) {
  QWidget* parent = owner.widget.data();
  if (c.kind == ControlKind::Frame) {
    auto* f = new QFrame(parent);
    if (c.Has(kBlackFrame) || c.Has(kGrayFrame)) {
      f->setFrameStyle(QFrame::Box | QFrame::Plain);
      if (c.Has(kGrayFrame)) {
        QPalette pal = f->palette();
        // A plain box frame draws its line in the WindowText colour, so changing that role greys
        // the outline. A black frame keeps the palette as it is.
        pal.setColor(QPalette::WindowText, ToQ(SystemColor(SysColor::ButtonShadow)));
        f->setPalette(pal);
      }
    } else {
      // A grey bar: the frame's own fill.
      QPalette pal = f->palette();
      pal.setColor(QPalette::Window, ToQ(SystemColor(SysColor::ButtonShadow)));
      f->setPalette(pal);
      f->setAutoFillBackground(true);
    }
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
  }
  if (c.kind == ControlKind::GroupBox) {
    auto* g = new QGroupBox(FromAnsi(c.text), parent);
    // The controls inside the box are its siblings, not its children, so the box must let clicks
    // through to them.
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    return g;
  }
  Qt::Alignment align = c.kind == ControlKind::CText   ? Qt::AlignHCenter
                        : c.kind == ControlKind::RText ? Qt::AlignRight
                                                       : Qt::AlignLeft;
  auto* l = new StaticText(parent, align, !c.Has(kNoWordWrap), c.Has(kNoPrefix));
  l->SetBordered(c.Has(kBorder));
  l->SetText(c.text);
  return l;
}

}  // namespace

// Decides which colour question the owner is asked. A combo box asks as a list box, and a group
// box as a button. The return after the switch serves only values outside the enumeration.
CtlKind ColorKindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit: return CtlKind::Edit;
    case ControlKind::ListBox:
    case ControlKind::ComboBox: return CtlKind::ListBox;
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::IconButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox: return CtlKind::Button;
    case ControlKind::LText:
    case ControlKind::CText:
    case ControlKind::RText:
    case ControlKind::Frame: return CtlKind::Static;
  }
  return CtlKind::Static;
}

void ApplyColors(WindowState& owner, QWidget* w, CtlKind kind) {
  CtlColors colors;
  Message m;
  m.kind = Msg::CtlColor;
  m.ctlKind = kind;
  // Points to a local, so the owner must fill in its answer during Send and not keep the pointer.
  m.colors = &colors;
  // The owner is asked even for push buttons and plain frames, whose answer is then dropped by the
  // early returns below.
  owner.Send(m);
  // Unanswered requests get the platform's defaults: black on white.
  Color bg = colors.given ? colors.brush.color : SystemColor(SysColor::Window);
  Color fg = colors.given ? colors.text : SystemColor(SysColor::WindowText);
  QPalette pal = w->palette();
  switch (kind) {
    case CtlKind::Edit:
    case CtlKind::ListBox:
      // Edits and lists paint their background from Base and their text from Text, not from the
      // Window roles used further down.
      pal.setColor(QPalette::Base, ToQ(bg));
      pal.setColor(QPalette::Text, ToQ(fg));
      break;
    case CtlKind::Button:
      // Push buttons keep the button face; check boxes, radio buttons and
      // group boxes show the answered background.
      if (qobject_cast<QPushButton*>(w) || dynamic_cast<OwnerDrawButton*>(w)) return;
      // A button fills its background from the Button role, and draws
      // its text in ButtonText.
      for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) pal.setColor(role, ToQ(bg));
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) pal.setColor(role, ToQ(fg));
      // A group box takes the colours but is not filled, so what lies behind it still shows inside
      // its outline.
      if (!qobject_cast<QGroupBox*>(w)) w->setAutoFillBackground(true);
      break;
    // The test compares meta objects, so it catches a plain QFrame; a subclass is told apart only
    // if it has its own Q_OBJECT.
    default:
      // Frames and bars keep their own colours: an outline draws its
      // border only and leaves what lies inside it to show, a bar its grey.
      if (auto* f = qobject_cast<QFrame*>(w); f && f->metaObject() == &QFrame::staticMetaObject) return;
      pal.setColor(QPalette::Window, ToQ(bg));
      pal.setColor(QPalette::WindowText, ToQ(fg));
      w->setAutoFillBackground(true);
  }
  w->setPalette(pal);
}

QWidget* MakeControl(WindowState& owner, const ControlTemplate& c, const QRect& px) {
  QWidget* w = nullptr;
  switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::IconButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: w = MakeButton(owner, c); break;
    case ControlKind::Edit: w = MakeEdit(owner, c); break;
    case ControlKind::ListBox: w = MakeList(owner, c); break;
    case ControlKind::ComboBox: w = MakeCombo(owner, c); break;
    default: w = MakeStatic(owner, c);
  }
  // The cast holds because MakeButton made the widget for this kind.
  if (c.kind == ControlKind::RadioButton) JoinRadioGroup(owner, static_cast<QAbstractButton*>(w), c);
  // Must precede SetTemplateHeight: a drop-down list keeps the width set here and replaces the
  // height with that of its closed box.
  w->setGeometry(px);
  // List boxes and combo boxes size themselves from the template's height.
  if (auto* l = dynamic_cast<ListBox*>(w)) l->SetTemplateHeight(px.height());
  // A template height of 130 with a closed box of 24 and list borders of 2 leaves 104 pixels, so
  // rows of 16 give an open list of 6 items.
  if (auto* b = dynamic_cast<DropDownList*>(w)) b->SetTemplateHeight(px.height());
  bool focusable = c.kind != ControlKind::LText && c.kind != ControlKind::CText && c.kind != ControlKind::RText &&
                   c.kind != ControlKind::Frame && c.kind != ControlKind::GroupBox;
  // A control without the tab stop style still takes the focus by a click, but Tab passes it by.
  w->setFocusPolicy(!focusable ? Qt::NoFocus : c.Has(kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
  if (c.Has(kDisabled)) w->setEnabled(false);
  // Hidden explicitly, so that showing the dialog later does not show this control with it.
  if (c.Has(kHidden)) w->hide();
  // Puts the box beneath its siblings, including those made earlier, so that it does not paint
  // over the controls it surrounds.
  if (c.kind == ControlKind::GroupBox) w->lower();
  ControlEntry entry;
  entry.id = c.id;
  entry.widget = w;
  entry.kind = c.kind;
  entry.style = c.style;
  entry.text = c.text;
  // Comes before the colour request, which runs the owner's procedure: by then the new control can
  // be found in the list.
  owner.controls.push_back(entry);
  ApplyColors(owner, w, ColorKindOf(c.kind));
  FitTextToRoom(w);
  return w;
}

// --- owner-drawn button ------------------------------------------------

OwnerDrawButton::OwnerDrawButton(QWidget* parent) : QAbstractButton(parent) {
  // Qt need not erase the background first, because paintEvent covers the whole button with the
  // canvas; this also avoids flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void OwnerDrawButton::focusInEvent(QFocusEvent* e) {
  // Only noted here; the next paint turns it into a Focus request. Several changes before that
  // paint make one request.
  focusChanged_ = true;
  QAbstractButton::focusInEvent(e);
  update();
}

void OwnerDrawButton::focusOutEvent(QFocusEvent* e) {
  focusChanged_ = true;
  QAbstractButton::focusOutEvent(e);
  update();
}

void OwnerDrawButton::paintEvent(QPaintEvent*) {
  // A new size discards the old picture. The new image starts with undefined pixels, hence the
  // fill, and clearing drawn_ makes the owner draw everything again.
  if (canvas_.size() != size()) {
    canvas_ = QImage(size(), QImage::Format_RGB32);
    canvas_.fill(QColor(192, 192, 192));
    drawn_ = false;
  }
  // The first reason that holds wins. A click that both presses the button and gives it the focus
  // asks for Select, not Focus, and the owner learns of the focus from item.focus. A repaint with
  // no change noted asks for the entire picture.
  DrawAction action = !drawn_                 ? DrawAction::DrawEntire
                      : isDown() != lastDown_ ? DrawAction::Select
                      : focusChanged_         ? DrawAction::Focus
                                              : DrawAction::DrawEntire;
  lastDown_ = isDown();
  focusChanged_ = false;
  drawn_ = true;
  std::shared_ptr<WindowState> owner = StateOf(this);
  if (owner) {
    // Painting goes to the canvas, not the screen. The device context and this painter end with
    // the block, before the canvas is copied, so the owner may use item.dc only during Send.
    QPainter p(&canvas_);
    PainterDC dc(p, width(), height(), 96);
    DrawItem item;
    const ControlEntry* entry = owner->EntryOf(this);
    item.id = entry ? entry->id : -1;
    item.action = action;
    item.selected = isDown();
    item.focus = hasFocus();
    item.disabled = !isEnabled();
    item.rc = {0, 0, width(), height()};
    item.dc = &dc;
    Message m;
    m.kind = Msg::DrawItem;
    m.id = item.id;
    m.draw = &item;
    owner->Send(m);
  }
  QPainter screen(this);
  // Runs even without an owner or when the owner drew nothing, so the button then shows the canvas
  // as it last was.
  screen.drawImage(0, 0, canvas_);
}

}  // namespace platform
