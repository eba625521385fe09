// The desktop calculator: a small window of its own with digit, point,
// sign, the four operations, equals and clear, by mouse or by keyboard. Its
// display (control 414) always holds a plain number, '.' as the decimal
// point, or "Error" after a division by zero.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/programs.h"
#include "platform/qt/host_widget.h"
#include "platform/geometry.h"

namespace platform {
namespace {

constexpr int kDisplay = 414;
enum Button {
  kDigit0 = 500,  // to 509
  kPoint = 510,
  kSign = 511,
  kAdd = 512,
  kSubtract = 513,
  kMultiply = 514,
  kDivide = 515,
  kEquals = 516,
  kClear = 517,
  kClearEntry = 518,
  kBack = 519,
};

// The arithmetic: an entry typed digit by digit, and a pending operation
// applied to the running value when the next operation or equals comes.
class Engine {
 public:
  std::string Display() const { return error_ ? "Error" : entry_; }

  void Press(int button) {
    if (error_ && button != kClear && button != kClearEntry) return;
    if (button >= kDigit0 && button <= kDigit0 + 9) return Digit(static_cast<char>('0' + button - kDigit0));
    switch (button) {
      case kPoint:
        if (fresh_) Start("0");
        if (entry_.find('.') == std::string::npos) entry_ += '.';
        break;
      case kSign:
        if (entry_ != "0") entry_ = entry_[0] == '-' ? entry_.substr(1) : "-" + entry_;
        break;
      case kBack:
        if (!fresh_) entry_ = entry_.size() > 1 && entry_ != "-0" ? entry_.substr(0, entry_.size() - 1) : "0";
        if (entry_ == "-") entry_ = "0";
        break;
      case kClear: *this = Engine(); break;
      case kClearEntry:
        error_ = false;
        Start("0");
        break;
      case kEquals:
        Apply();
        pending_ = 0;
        break;
      default:  // an operation
        if (pending_ && !fresh_) Apply();
        else value_ = Value();
        pending_ = button;
        fresh_ = true;
    }
  }

 private:
  void Start(const char* text) {
    entry_ = text;
    fresh_ = false;
  }
  void Digit(char d) {
    if (fresh_) Start("0");
    if (entry_.size() >= 16) return;
    if (entry_ == "0") entry_ = d;
    else if (entry_ == "-0") entry_ = std::string("-") + d;
    else entry_ += d;
  }
  double Value() const {
    double v = 0;
    std::from_chars(entry_.data(), entry_.data() + entry_.size(), v);
    return v;
  }
  void Apply() {
    const double right = Value();
    switch (pending_) {
      case kAdd: value_ += right; break;
      case kSubtract: value_ -= right; break;
      case kMultiply: value_ *= right; break;
      case kDivide:
        if (right == 0) {
          error_ = true;
          return;
        }
        value_ /= right;
        break;
      default: value_ = right;
    }
    Show(value_);
  }
  void Show(double v) {
    char text[64];
    auto [end, e] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 12);
    entry_ = e == std::errc() && std::isfinite(v) ? std::string(text, end) : "0";
    if (!std::isfinite(v)) error_ = true;
    fresh_ = true;
  }

  std::string entry_ = "0";
  double value_ = 0;
  int pending_ = 0;  // the operation waiting for its right-hand number
  bool fresh_ = true;  // the next digit starts a new entry
  bool error_ = false;
};

Engine g_engine;

// Keys by the character they type, and the few named keys.
struct CharKey {
  char c;
  int button;
};
constexpr std::array<CharKey, 9> kCharKeys{{
    {'.', kPoint}, {',', kPoint}, {'+', kAdd}, {'-', kSubtract}, {'*', kMultiply},
    {'/', kDivide}, {'=', kEquals}, {'c', kClear}, {'C', kClear},
}};
struct NamedKey {
  int qtKey;
  int button;
};
constexpr std::array<NamedKey, 5> kNamedKeys{{
    {Qt::Key_Return, kEquals}, {Qt::Key_Enter, kEquals}, {Qt::Key_Escape, kClear},
    {Qt::Key_Delete, kClearEntry}, {Qt::Key_Backspace, kBack},
}};

// The button a key press stands for, 0 for none.
int ButtonOfKey(const QKeyEvent& e) {
  for (const NamedKey& k : kNamedKeys)
    if (k.qtKey == e.key()) return k.button;
  const QString text = e.text();
  if (text.size() != 1) return 0;
  const char c = text[0].toLatin1();
  if (c >= '0' && c <= '9') return kDigit0 + (c - '0');
  for (const CharKey& k : kCharKeys)
    if (k.c == c) return k.button;
  return 0;
}

struct Face {
  int id;
  const char* text;
};
// Rows of the keypad, left to right.
constexpr Face kFaces[4][5] = {
    {{kDigit0 + 7, "7"}, {kDigit0 + 8, "8"}, {kDigit0 + 9, "9"}, {kDivide, "/"}, {kClear, "C"}},
    {{kDigit0 + 4, "4"}, {kDigit0 + 5, "5"}, {kDigit0 + 6, "6"}, {kMultiply, "*"}, {kClearEntry, "CE"}},
    {{kDigit0 + 1, "1"}, {kDigit0 + 2, "2"}, {kDigit0 + 3, "3"}, {kSubtract, "-"}, {kBack, "Back"}},
    {{kDigit0, "0"}, {kPoint, "."}, {kSign, "+/-"}, {kAdd, "+"}, {kEquals, "="}},
};
constexpr int kMargin = 8, kKeyWidth = 40, kKeyHeight = 28, kGap = 4, kDisplayHeight = 24;

void Press(Window w, int button) {
  g_engine.Press(button);
  w.SetItemText(kDisplay, g_engine.Display());
  // The keyboard stays with the window, not with the button clicked.
  w.SetFocus();
}

bool CALCPROC(Window w, const Message& m) {
  switch (m.kind) {
    case Msg::Create: {
      g_engine = Engine();
      const int width = 5 * kKeyWidth + 4 * kGap;
      CreateChild(w, {ControlKind::RText, kDisplay, "0", kMargin, kMargin, width, kDisplayHeight, kBorder, {}});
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
      if (m.id >= kDigit0 && m.id <= kBack) Press(w, m.id);
      return true;  // anything else, as the command a starter posts, is ignored
    default: return false;
  }
}

// Typing reaches the calculator as characters, whichever of its buttons
// has the focus: the character typed counts, not the key that made it.
class CalculatorKeys : public QObject {
 public:
  explicit CalculatorKeys(Window calc) : QObject(calc.State()->widget), calc_(calc) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != calc_.State()->widget) return false;
    const int button = ButtonOfKey(*static_cast<QKeyEvent*>(e));
    if (button == 0) return false;
    Press(calc_, button);
    return true;
  }

 private:
  Window calc_;
};

Window OpenCalculator() {
  WindowClass cls;
  cls.name = "SciCalc";
  cls.procedure = CALCPROC;
  cls.background = SystemColor(SysColor::ButtonFace);
  const int width = 2 * kMargin + 5 * kKeyWidth + 4 * kGap;
  const int height = 2 * kMargin + kDisplayHeight + kGap + 4 * kKeyHeight + 3 * kGap;
  // The outer size: the classic thin border and caption around the keypad.
  Window calc = CreateMainWindow(cls, "Calculator", {width + 2, height + 21});
  qApp->installEventFilter(new CalculatorKeys(calc));
  return calc;
}

}  // namespace

bool StartProgram(std::string_view name, int show) {
  QString program = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  if (program.compare("CALC.EXE", Qt::CaseInsensitive) != 0 && program.compare("CALC", Qt::CaseInsensitive) != 0)
    return false;
  Window calc = FindWindowByClass("SciCalc");
  if (!calc) calc = OpenCalculator();
  if (show != 0) ShowWindow(calc);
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
