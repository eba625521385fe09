// The desktop calculator's window: a display (control 414) and a keypad of
// digit, point, sign, the four operations, equals and the clears, by mouse
// or by keyboard. The arithmetic is CalculatorEngine's; the window only
// hands it the keys and shows its display.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/calculator_engine.h"
#include "platform/programs.h"
#include "platform/qt/host_widget.h"
#include "platform/geometry.h"

namespace platform {
namespace {

constexpr int kDisplay = 414;
// The buttons' control ids: 500 and on, in the order of CalculatorKey.
constexpr int kFirstButton = 500;
constexpr int kLastButton = kFirstButton + static_cast<int>(CalculatorKey::Back);

constexpr int ButtonId(CalculatorKey key) { return kFirstButton + static_cast<int>(key); }
constexpr int DigitId(int digit) { return ButtonId(CalculatorKey::Digit0) + digit; }

// The few keys that type no character of their own.
struct NamedKey {
  int qtKey;
  CalculatorKey key;
};
constexpr std::array<NamedKey, 5> kNamedKeys{{
    {Qt::Key_Return, CalculatorKey::Equals}, {Qt::Key_Enter, CalculatorKey::Equals},
    {Qt::Key_Escape, CalculatorKey::Clear}, {Qt::Key_Delete, CalculatorKey::ClearEntry},
    {Qt::Key_Backspace, CalculatorKey::Back},
}};

// The calculator key a key press stands for: a named key, else the
// character it types.
std::optional<CalculatorKey> KeyOfPress(const QKeyEvent& e) {
  for (const NamedKey& k : kNamedKeys)
    if (k.qtKey == e.key()) return k.key;
  const QString text = e.text();
  if (text.size() != 1) return std::nullopt;
  return CalculatorKeyOf(text[0].toLatin1());
}

struct Face {
  int id;
  const char* text;
};
// Rows of the keypad, left to right.
constexpr Face kFaces[4][5] = {
    {{DigitId(7), "7"}, {DigitId(8), "8"}, {DigitId(9), "9"}, {ButtonId(CalculatorKey::Divide), "/"},
     {ButtonId(CalculatorKey::Clear), "C"}},
    {{DigitId(4), "4"}, {DigitId(5), "5"}, {DigitId(6), "6"}, {ButtonId(CalculatorKey::Multiply), "*"},
     {ButtonId(CalculatorKey::ClearEntry), "CE"}},
    {{DigitId(1), "1"}, {DigitId(2), "2"}, {DigitId(3), "3"}, {ButtonId(CalculatorKey::Subtract), "-"},
     {ButtonId(CalculatorKey::Back), "Back"}},
    {{DigitId(0), "0"}, {ButtonId(CalculatorKey::Point), "."}, {ButtonId(CalculatorKey::Sign), "+/-"},
     {ButtonId(CalculatorKey::Add), "+"}, {ButtonId(CalculatorKey::Equals), "="}},
};
constexpr int kMargin = 8, kKeyWidth = 40, kKeyHeight = 28, kGap = 4, kDisplayHeight = 24;

// One calculator window's engine, and its keyboard: typing reaches the
// calculator as characters, whichever of its buttons has the focus (the
// character typed counts, not the key that made it). It lives as long as
// the window, as a child of its widget.
class Calculator : public QObject {
 public:
  explicit Calculator(Window calc) : QObject(calc.State()->widget), calc_(calc) {}

  void Press(CalculatorKey key) {
    engine_.Press(key);
    calc_.SetItemText(kDisplay, engine_.Display());
    // The keyboard stays with the window, not with the button clicked.
    calc_.SetFocus();
  }

  void Enter(std::string_view number) {
    engine_.Enter(number);
    calc_.SetItemText(kDisplay, engine_.Display());
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != calc_.State()->widget) return false;
    const std::optional<CalculatorKey> key = KeyOfPress(*static_cast<QKeyEvent*>(e));
    if (!key) return false;
    Press(*key);
    return true;
  }

 private:
  Window calc_;
  CalculatorEngine engine_;
};

// The calculator of a window of the class, null before it is made.
Calculator* CalculatorOf(Window w) {
  if (!w.IsAlive()) return nullptr;
  for (QObject* child : w.State()->widget->children())
    if (auto* c = dynamic_cast<Calculator*>(child)) return c;
  return nullptr;
}

bool CALCPROC(Window w, const Message& m) {
  switch (m.kind) {
    case Msg::Create: {
      const int width = 5 * kKeyWidth + 4 * kGap;
      const std::string shown = CalculatorEngine().Display();
      CreateChild(w, {ControlKind::RText, kDisplay, shown, kMargin, kMargin, width, kDisplayHeight, kBorder, {}});
      // The display reads as a named text whose changes are said.
      static constexpr ItemName kNames[] = {{kDisplay, "Display"}};
      w.NameItems(kNames);
      for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
          const Face& f = kFaces[row][col];
          CreateChild(w, {ControlKind::PushButton, f.id, f.text, kMargin + col * (kKeyWidth + kGap),
                          kMargin + kDisplayHeight + kGap + row * (kKeyHeight + kGap), kKeyWidth, kKeyHeight, 0, {}});
        }
      return true;
    }
    case Msg::Command:
      if (m.id >= kFirstButton && m.id <= kLastButton)
        if (Calculator* c = CalculatorOf(w)) c->Press(static_cast<CalculatorKey>(m.id - kFirstButton));
      return true;  // anything else, as the command a starter posts, is ignored
    default: return false;
  }
}

Window OpenCalculator() {
  WindowClass cls;
  cls.name = "SciCalc";
  cls.procedure = CALCPROC;
  cls.background = SystemColor(SysColor::ButtonFace);
  const int width = 2 * kMargin + 5 * kKeyWidth + 4 * kGap;
  const int height = 2 * kMargin + kDisplayHeight + kGap + 4 * kKeyHeight + 3 * kGap;
  // The outer size: the classic thin border and caption around the keypad.
  Window calc = CreateMainWindow(cls, "Calculator", {width + 2, height + 21});
  qApp->installEventFilter(new Calculator(calc));
  return calc;
}

// Right of the window's frame, else left of it, at its top, within the
// screen.
void PlaceBeside(Window calc, Window beside) {
  const Rect by = beside.OuterRect();
  const Rect own = calc.OuterRect();
  const Size screen = ScreenSize();
  constexpr int kGapBetween = 4;
  int x = by.right + kGapBetween;
  if (x + own.Width() > screen.cx) x = std::max(0, by.left - kGapBetween - own.Width());
  const int y = std::clamp(by.top, 0, std::max(0, screen.cy - own.Height()));
  calc.State()->widget->move(x, y);
}

}  // namespace

bool StartProgram(std::string_view name, int show, const ProgramStart& start) {
  QString program = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  if (program.compare("CALC.EXE", Qt::CaseInsensitive) != 0 && program.compare("CALC", Qt::CaseInsensitive) != 0)
    return false;
  Window calc = FindWindowByClass("SciCalc");
  if (!calc) calc = OpenCalculator();
  if (Calculator* c = CalculatorOf(calc); c && !start.number.empty()) c->Enter(start.number);
  if (start.beside.IsAlive()) PlaceBeside(calc, start.beside);
  if (show != 0) ShowWindow(calc);
  // A screen reader hears what the display starts with.
  if (!start.number.empty()) calc.Say("Display " + calc.ItemText(kDisplay, 32));
  return true;
}

Window FindWindowByClass(std::string_view className) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* w : windows)
    if (auto* h = dynamic_cast<HostWidget*>(w))
      if (!h->State()->destroyed && !h->State()->isDialog && h->State()->className == className)
        return Window(h->State());
  return Window();
}

}  // namespace platform
