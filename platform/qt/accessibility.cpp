#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <climits>
#include <map>

#include "platform/qt/accessible_edits.h"
#include "platform/qt/controls.h"
#include "platform/qt/edits.h"
#include "platform/qt/drop_down_list.h"
#include "platform/qt/host_widget.h"
#include "platform/qt/static_text.h"
#include "platform/qt/test_seam_internal.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/text_view.h"
#include "platform/window.h"

namespace platform {
namespace {

// The property that holds a radio button's group label (a QObject*).
constexpr char kGroupLabel[] = "quorvaneGroupLabel";
// The properties of a static text: the ids of the fields it names or
// describes (a QList<int>), and the id of the list whose choice it shows.
// Ids, not widgets: a control can be made anew.
constexpr char kLabelFor[] = "quorvaneLabelFor";
constexpr char kFollows[] = "quorvaneFollows";
// The property of a written text named by its label: said with it.
constexpr char kSaidWithLabel[] = "quorvaneSaidWithLabel";
// The property of a text that changed while its window was not active.
constexpr char kUnsaid[] = "quorvaneUnsaid";

bool IsLabel(ControlKind k) { return k == ControlKind::LText || k == ControlKind::CText || k == ControlKind::RText; }
bool WantsLabel(ControlKind k) {
  return k == ControlKind::Edit || k == ControlKind::ListBox || k == ControlKind::ComboBox;
}

// A static text: its text is its name, unless the program names it (the
// calculator's display): then its text is its value.
// A label tells which fields it names (so that a screen reader does not
// read it again as loose text when the dialog opens), and a text that shows
// a list's choice (the client list's info pane) tells that the list
// controls it.
class AccessibleStaticText : public QAccessibleWidget {
 public:
  explicit AccessibleStaticText(StaticText* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    const QString shown = static_cast<StaticText*>(widget())->PlainText();
    const QString given = widget()->accessibleName();
    if (t == QAccessible::Name) return given.isEmpty() ? shown : given;
    if (t == QAccessible::Value && !given.isEmpty()) return shown;
    return QAccessibleWidget::text(t);
  }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> out = QAccessibleWidget::relations(match);
    const std::shared_ptr<WindowState> s = StateOf(widget());
    if (!s) return out;
    auto add = [&](int id, QAccessible::Relation relation) {
      if (ControlEntry* c = s->Control(id))
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c->widget)) out.append({a, relation});
    };
    if (match & QAccessible::Labelled)
      for (int id : widget()->property(kLabelFor).value<QList<int>>()) add(id, QAccessible::Labelled);
    if (const QVariant by = widget()->property(kFollows); by.isValid() && (match & QAccessible::Controller))
      add(by.toInt(), QAccessible::Controller);
    return out;
  }
};

// A frame: a grey bar between parts of a dialog, an outline around some, or
// a picture that the window draws in it (named by what it shows, else by
// the window's caption).
class AccessibleFrame : public QAccessibleWidget {
 public:
  explicit AccessibleFrame(QFrame* f) : QAccessibleWidget(f, RoleOf(f)) {}
  QString text(QAccessible::Text t) const override {
    // A picture reads as what it shows, once the window has said so.
    if (t == QAccessible::Name && role() == QAccessible::Graphic)
      return widget()->accessibleDescription().isEmpty() ? widget()->window()->windowTitle()
                                                           : widget()->accessibleDescription();
    return QAccessibleWidget::text(t);
  }

 private:
  static QAccessible::Role RoleOf(QFrame* f) {
    if (f->property(kPaintedByProcedure).toBool()) return QAccessible::Graphic;
    return f->frameShape() == QFrame::Box ? QAccessible::Border : QAccessible::Separator;
  }
};

// An owner-drawn button: the text it keeps though it draws a picture, or
// its label's.
class AccessibleDrawnButton : public QAccessibleWidget {
 public:
  explicit AccessibleDrawnButton(OwnerDrawButton* b) : QAccessibleWidget(b, QAccessible::Button) {
    addControllingSignal(QLatin1String("clicked(bool)"));
  }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
    return WithoutMnemonics(static_cast<QAbstractButton*>(widget())->text());
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = static_cast<QAbstractButton*>(widget())->isDown();
    return s;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && widget()->isEnabled()) static_cast<QAbstractButton*>(widget())->click();
  }
};

// A radio button: the platform's groups keep the buttons exclusive, not
// Qt's own, so the role is said here. Its group's label labels it.
class AccessibleRadio : public QAccessibleWidget {
 public:
  explicit AccessibleRadio(QRadioButton* r) : QAccessibleWidget(r, QAccessible::RadioButton) {
    addControllingSignal(QLatin1String("clicked(bool)"));
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return WithoutMnemonics(Button()->text());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->isChecked();
    return s;
  }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> out = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Label)) return out;
    if (auto* label = qobject_cast<QWidget*>(widget()->property(kGroupLabel).value<QObject*>()))
      if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label)) out.append({a, QAccessible::Label});
    return out;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && widget()->isEnabled()) Button()->click();
  }

 private:
  QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// A notification that comes into view: what screen readers say of it is
// its text.
// It stands directly under the application, not in its window: a screen
// reader says a notification of a dialog after the dialog's name and every
// loose text in it, which would drown what is said.
class AccessibleAnnouncer : public QAccessibleWidget {
 public:
  explicit AccessibleAnnouncer(Announcer* a) : QAccessibleWidget(a, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<Announcer*>(widget())->Text();
    return QAccessibleWidget::text(t);
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
};

// A drop-down list: named by its label, its value the item it shows,
// which is also its description, as screen readers say a description when
// the box gets the focus. (Qt's own names it by that item, and a screen
// reader then guesses at a label.) Its one child is its list, whose items
// a screen reader counts and reads, open or closed.
class AccessibleDropDown : public QAccessibleWidget {
 public:
  explicit AccessibleDropDown(DropDownList* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
  QString text(QAccessible::Text t) const override {
    auto* box = static_cast<DropDownList*>(widget());
    if (t == QAccessible::Name) return box->accessibleName();
    if (t == QAccessible::Value || t == QAccessible::Description) return box->currentText().trimmed();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = static_cast<DropDownList*>(widget())->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }
  QStringList actionNames() const override { return {showMenuAction()}; }
  void doAction(const QString& action) override {
    if (action == showMenuAction()) static_cast<QComboBox*>(widget())->showPopup();
  }
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(static_cast<QComboBox*>(widget())->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == static_cast<QComboBox*>(widget())->view() ? 0 : -1;
  }
};

// A window or dialog of the program, named by its caption.
class AccessibleWindow : public QAccessibleWidget {
 public:
  explicit AccessibleWindow(HostWidget* w)
      : QAccessibleWidget(w, w->State()->isDialog ? QAccessible::Dialog : QAccessible::Window) {}
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* h = dynamic_cast<HostWidget*>(object); h && h->isWindow()) return new AccessibleWindow(h);
  if (auto* t = dynamic_cast<StaticText*>(object)) return new AccessibleStaticText(t);
  if (auto* b = dynamic_cast<OwnerDrawButton*>(object)) return new AccessibleDrawnButton(b);
  if (auto* r = qobject_cast<QRadioButton*>(object)) return new AccessibleRadio(r);
  if (auto* a = dynamic_cast<Announcer*>(object)) return new AccessibleAnnouncer(a);
  if (auto* d = dynamic_cast<DropDownList*>(object)) return new AccessibleDropDown(d);
  if (auto* v = dynamic_cast<TextView*>(object)) return NewAccessibleTextView(v);
  if (auto* e = dynamic_cast<SingleLineEdit*>(object)) return NewAccessibleEdit(e);
  if (auto* m = dynamic_cast<MultiLineEdit*>(object)) return NewAccessibleEdit(m);
  auto* f = qobject_cast<QFrame*>(object);
  if (f && f->metaObject() == &QFrame::staticMetaObject) return new AccessibleFrame(f);
  return nullptr;
}

QString LabelText(const ControlEntry& c) {
  QString t = WithoutMnemonics(FromAnsi(c.text)).trimmed();
  if (t.endsWith(':')) t.chop(1);
  return t;
}

// A label that tells how to fill a field rather than what it is: a date
// pattern such as "MM/DD/YY", or a note in brackets.
bool IsHint(const QString& t) {
  static const QRegularExpression pattern(QStringLiteral("^(\\(.*\\)|[MDYHS]+([/.:-][MDYHS]+)+)$"));
  return pattern.match(t).hasMatch();
}

// Pixels by which a label may reach into its field and still stand beside it.
constexpr int kTolerance = 2;

// The nearest label on the field's left whose middle lies within the
// field's height; null when none.
const ControlEntry* LabelLeftOf(const QRect& field, const std::vector<const ControlEntry*>& labels) {
  const ControlEntry* left = nullptr;
  for (const ControlEntry* l : labels) {
    const QRect r = l->widget->geometry();
    const int middle = r.top() + r.height() / 2;
    if (r.right() <= field.left() + kTolerance && middle >= field.top() && middle <= field.bottom() &&
        (!left || r.right() > left->widget->geometry().right()))
      left = l;
  }
  return left;
}

// The nearest label right above the field (or, `orBelow`, right below it,
// above when both are as near) that overlaps it sideways, within a line
// and a half of it; null when none.
const ControlEntry* LabelAbove(const QRect& field, const std::vector<const ControlEntry*>& labels, bool orBelow) {
  const int reach = DialogBaseUnits().cy * 3 / 2;
  const ControlEntry* nearest = nullptr;
  int nearestGap = INT_MAX;
  for (const ControlEntry* l : labels) {
    const QRect r = l->widget->geometry();
    if (r.right() < field.left() || r.left() > field.right()) continue;
    const bool above = r.top() < field.top();
    if (!above && !orBelow) continue;
    const int gap = above ? field.top() - r.bottom() : r.top() - field.bottom();
    if (gap < -kTolerance || gap > reach) continue;
    if (gap < nearestGap) {
      nearestGap = gap;
      nearest = l;
    }
  }
  return nearest;
}

// The label of a field: on its left, else right above or below it.
const ControlEntry* NearestLabel(const QRect& field, const std::vector<const ControlEntry*>& labels) {
  const ControlEntry* left = LabelLeftOf(field, labels);
  return left ? left : LabelAbove(field, labels, true);
}

// The label of a radio button's group: the group box's title, or the
// label right above the frame it lies in.
QWidget* GroupLabel(const WindowState& s, const QRect& radio, const std::vector<const ControlEntry*>& labels) {
  for (const ControlEntry& c : s.controls)
    if (c.kind == ControlKind::GroupBox && c.widget && !c.text.empty() && c.widget->geometry().contains(radio))
      return c.widget;
  for (const ControlEntry& c : s.controls) {
    if (c.kind != ControlKind::Frame || !c.widget) continue;
    const QRect frame = c.widget->geometry();
    if (!frame.contains(radio)) continue;
    if (const ControlEntry* l = LabelAbove(frame, labels, false)) return l->widget;
  }
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 1, 1);
  lower();
}

void Announcer::Say(const QString& text) {
  hide();
  text_ = text;
  show();
}

QString WithoutMnemonics(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

void InstallAccessibility() { QAccessible::installFactory(Factory); }

void NameControlsByLabels(WindowState& s) {
  std::vector<const ControlEntry*> labels, hints;
  for (const ControlEntry& c : s.controls)
    if (c.widget && IsLabel(c.kind) && !LabelText(c).isEmpty()) (IsHint(LabelText(c)) ? hints : labels).push_back(&c);
  std::map<QWidget*, QList<int>> labelled;
  for (std::size_t i = 0; i < s.controls.size(); ++i) {
    ControlEntry& c = s.controls[i];
    if (!c.widget) continue;
    const QRect at = c.widget->geometry();
    if (!c.givenName.empty()) c.widget->setAccessibleName(QString::fromStdString(c.givenName));
    if (WantsLabel(c.kind)) {
      if (const ControlEntry* label = NearestLabel(at, labels)) {
        if (c.givenName.empty()) c.widget->setAccessibleName(LabelText(*label));
        labelled[label->widget].append(c.id);
      }
      if (const ControlEntry* hint = NearestLabel(at, hints)) {
        c.widget->setAccessibleDescription(LabelText(*hint));
        labelled[hint->widget].append(c.id);
      }
    } else if (IsLabel(c.kind) && c.id != -1 && c.givenName.empty()) {
      // A text the program writes (a total) is named by the label on its
      // left, as a field is, and read as that label's value.
      if (const ControlEntry* label = LabelLeftOf(at, labels); label && label != &c && label->id == -1) {
        c.widget->setAccessibleName(LabelText(*label));
        c.widget->setProperty(kSaidWithLabel, true);
        labelled[label->widget].append(c.id);
      }
    } else if (c.kind == ControlKind::IconButton && c.text.empty()) {
      // A picture button reads as the label under it.
      if (i + 1 < s.controls.size() && IsLabel(s.controls[i + 1].kind))
        c.widget->setAccessibleName(LabelText(s.controls[i + 1]));
    } else if (c.kind == ControlKind::RadioButton) {
      QWidget* group = GroupLabel(s, at, labels);
      c.widget->setProperty(kGroupLabel, QVariant::fromValue<QObject*>(group));
      if (group) labelled[group].append(c.id);
    }
    ShowNameAsToolTip(c);
  }
  for (const ControlEntry* l : labels) l->widget->setProperty(kLabelFor, QVariant::fromValue(labelled[l->widget]));
  for (const ControlEntry* h : hints) h->widget->setProperty(kLabelFor, QVariant::fromValue(labelled[h->widget]));
}

void ShowsChoiceOf(QWidget* text, int listId) { text->setProperty(kFollows, listId); }

namespace {

// Gives a control back its own description once the focus leaves it.
class ToldDescription : public QObject {
 public:
  ToldDescription(QWidget* w, QString own) : QObject(w), own_(std::move(own)) { w->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) {
      static_cast<QWidget*>(watched)->setAccessibleDescription(own_);
      deleteLater();
    }
    return false;
  }
  const QString& Own() const { return own_; }

 private:
  QString own_;
};

}  // namespace

void FocusTelling(QWidget* w, const QString& result) {
  if (w->hasFocus()) {
    if (ScreenReaderListening()) Announce(w->window(), result);
    return;
  }
  QString own = w->accessibleDescription();
  for (QObject* child : w->children())
    if (auto* told = dynamic_cast<ToldDescription*>(child)) {
      own = told->Own();
      told->deleteLater();
      w->removeEventFilter(told);
    }
  w->setAccessibleDescription(result);
  new ToldDescription(w, own);
  w->setFocus(Qt::OtherFocusReason);
}

void ShowNameAsToolTip(const ControlEntry& c) {
  if (c.kind != ControlKind::IconButton || !c.widget) return;
  // The name a screen reader speaks, so that the sighted and the blind
  // learn the same word for each picture.
  const QString given = c.widget->accessibleName();
  c.widget->setToolTip(given.isEmpty() ? WithoutMnemonics(FromAnsi(c.text)) : given);
}

namespace {

// A changed text as it is said: with the label that names it ("Total
// $163.50"), when one does.
QString SaidOf(const StaticText* t) {
  if (!t->property(kSaidWithLabel).toBool()) return t->PlainText();
  return t->accessibleName() + QStringLiteral(" ") + t->PlainText();
}

}  // namespace

void AnnounceNameChange(QWidget* w) {
  QAccessibleEvent e(w, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&e);
  // Screen readers hear a name change only of what has the focus: the
  // new text is said as a notification, while its window is the active one.
  // A text that changes while another window is active (a nested dialog
  // writes a total) is said once its window is active again.
  if (ScreenReaderListening() && w->isVisible()) {
    if (w->window()->isActiveWindow()) {
      if (auto* t = dynamic_cast<StaticText*>(w)) Announce(w->window(), SaidOf(t));
    } else {
      w->setProperty(kUnsaid, true);
    }
  }
  testseam::AccessibleNameChanged(w);
}

void AnnounceUnsaid(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->property(kUnsaid).toBool()) {
      w->setProperty(kUnsaid, false);
      if (auto* t = dynamic_cast<StaticText*>(w); t && t->isVisible()) Announce(window, SaidOf(t));
      if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isVisible())
        Announce(window, e->accessibleName() + QStringLiteral(" ") + e->text());
    }
}

void TellWhenBack(QWidget* w) {
  if (ScreenReaderListening() && w->isVisible() && !w->window()->isActiveWindow()) w->setProperty(kUnsaid, true);
}

bool ScreenReaderListening() { return QAccessible::isActive() || testseam::Listening(); }

void Announce(QWidget* window, const QString& text) {
  Announcer* announcer = nullptr;
  for (QObject* child : window->children())
    if ((announcer = dynamic_cast<Announcer*>(child))) break;
  if (!announcer) announcer = new Announcer(window);
  announcer->Say(text);
  testseam::Notified(text.toUtf8().constData());
}

}  // namespace platform
