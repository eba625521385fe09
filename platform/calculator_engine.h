#pragma once
// The desktop calculator's arithmetic, without its window: an entry typed
// key by key and one pending operation, applied left to right (2 + 3 * 4
// is 20). The display always holds a plain number with '.' as the decimal
// point, or "Error" after a division by zero or a result too large; then
// only Clear and ClearEntry are heard. Plain C++, so that it is tested
// apart from any window.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The calculator's keys, in the order of its buttons' control ids.
enum class CalculatorKey {
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Point,
  Sign,        // +/-: the entry changes sign
  Add,
  Subtract,
  Multiply,
  Divide,
  Equals,
  Clear,       // C: everything, the pending operation too
  ClearEntry,  // CE: the entry only (and an error), the pending operation stays
  Back,        // the entry's last character
};

class CalculatorEngine {
 public:
  std::string Display() const { return error_ ? "Error" : entry_; }
  void Press(CalculatorKey key);
  // Starts over with this number ('.' for the point) shown as a result: a
  // digit then starts a new entry, an operation works on it. A text that
  // is no number starts over at 0.
  void Enter(std::string_view number);

 private:
  void Start(const char* text);
  void Digit(char d);
  double Value() const;
  void Apply();
  void Show(double v);

  std::string entry_ = "0";
  double value_ = 0;
  std::optional<CalculatorKey> pending_;  // the operation waiting for its right-hand number
  bool fresh_ = true;  // the next digit starts a new entry
  bool error_ = false;
};

// The key a typed character stands for: a digit, '.' or ',' for the point,
// + - * / =, and c or C for Clear; nothing for any other character.
std::optional<CalculatorKey> CalculatorKeyOf(char c);

}  // namespace platform
