#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>

#include "platform/qt/controls.h"
#include "platform/qt/host_widget.h"
#include "platform/qt/static_text.h"
#include "platform/qt/test_seam_internal.h"
#include "platform/qt/text_codec.h"

namespace platform {
namespace {

bool IsLabel(ControlKind k) { return k == ControlKind::LText || k == ControlKind::CText || k == ControlKind::RText; }
bool IsDecoration(ControlKind k) { return k == ControlKind::Frame || k == ControlKind::GroupBox; }
bool WantsLabel(ControlKind k) {
  return k == ControlKind::Edit || k == ControlKind::ListBox || k == ControlKind::ComboBox;
}

// A static text: its text is its name.
class AccessibleStaticText : public QAccessibleWidget {
 public:
  explicit AccessibleStaticText(StaticText* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<StaticText*>(widget())->PlainText();
    return QAccessibleWidget::text(t);
  }
};

// A frame: a grey bar between parts of a dialog, an outline around some, or
// a picture that the window draws in it (named by the window's caption).
class AccessibleFrame : public QAccessibleWidget {
 public:
  explicit AccessibleFrame(QFrame* f) : QAccessibleWidget(f, RoleOf(f)) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && role() == QAccessible::Graphic) return widget()->window()->windowTitle();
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
  auto* f = qobject_cast<QFrame*>(object);
  if (f && f->metaObject() == &QFrame::staticMetaObject) return new AccessibleFrame(f);
  return nullptr;
}

QString LabelText(const ControlEntry& c) { return WithoutMnemonics(FromAnsi(c.text)).trimmed(); }

}  // namespace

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
  for (std::size_t i = 0; i < s.controls.size(); ++i) {
    ControlEntry& c = s.controls[i];
    if (!c.widget) continue;
    if (WantsLabel(c.kind)) {
      // The label just before, passing over frames and group boxes.
      std::size_t j = i;
      while (j > 0 && IsDecoration(s.controls[j - 1].kind)) --j;
      if (j > 0 && IsLabel(s.controls[j - 1].kind) && !LabelText(s.controls[j - 1]).isEmpty())
        c.widget->setAccessibleName(LabelText(s.controls[j - 1]));
    } else if (c.kind == ControlKind::IconButton && c.text.empty()) {
      // A picture button reads as the label under it.
      if (i + 1 < s.controls.size() && IsLabel(s.controls[i + 1].kind))
        c.widget->setAccessibleName(LabelText(s.controls[i + 1]));
    }
  }
}

void AnnounceNameChange(QWidget* w) {
  QAccessibleEvent e(w, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&e);
  testseam::AccessibleNameChanged(w);
}

}  // namespace platform
