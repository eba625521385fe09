/*
 * Turns key presses into the text on a calculator's display and a running result. Digits, point,
 * sign and backspace edit that text; an operation or Equals parses it as the right-hand number,
 * folds it into the running value and writes the outcome back as text. A flag marks text that the
 * next digit replaces instead of extending. An error blocks input until a clearing key.
 */
#include "platform/calculator_engine.h"

#include <array>
#include <charconv>
#include <cmath>

namespace platform {
namespace {

constexpr std::size_t kLongestEntry = 16;  // characters, a sign and the point included

bool IsDigit(CalculatorKey k) { return k >= CalculatorKey::Digit0 && k <= CalculatorKey::Digit9; }

struct CharKey {
  char c;
  CalculatorKey key;
};
constexpr std::array<CharKey, 9> kCharKeys{{
    {'.', CalculatorKey::Point}, {',', CalculatorKey::Point}, {'+', CalculatorKey::Add},
    {'-', CalculatorKey::Subtract}, {'*', CalculatorKey::Multiply}, {'/', CalculatorKey::Divide},
    {'=', CalculatorKey::Equals}, {'c', CalculatorKey::Clear}, {'C', CalculatorKey::Clear},
}};

}  // namespace

void CalculatorEngine::Press(CalculatorKey key) {
  if (error_ && key != CalculatorKey::Clear && key != CalculatorKey::ClearEntry) return;
  if (IsDigit(key)) return Digit(static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(CalculatorKey::Digit0))));
  switch (key) {
    case CalculatorKey::Point:
      if (fresh_) Start("0");
      if (entry_.find('.') == std::string::npos) entry_ += '.';
      break;
    case CalculatorKey::Sign:
      if (entry_ != "0") entry_ = entry_[0] == '-' ? entry_.substr(1) : "-" + entry_;
      break;
    case CalculatorKey::Back:
      // A shown result cannot be shortened, because fresh_ is still set. A typed "-5" shrinks to a
      // bare "-", which the next line turns into "0".
      if (!fresh_) entry_ = entry_.size() > 1 && entry_ != "-0" ? entry_.substr(0, entry_.size() - 1) : "0";
      if (entry_ == "-") entry_ = "0";
      break;
    case CalculatorKey::Clear: *this = CalculatorEngine(); break;
    case CalculatorKey::ClearEntry:
      error_ = false;
      Start("0");
      break;
    case CalculatorKey::Equals:
      Apply();
      pending_.reset();
      break;
    default:  // an operation
      // An operation right after another only replaces it: 2 + * 3 = gives 6, as fresh_ says no
      // right-hand number was typed. value_ is then reread from the entry, which picks up a sign
      // change made on a shown result.
      if (pending_ && !fresh_) Apply();
      else value_ = Value();
      pending_ = key;
      fresh_ = true;
  }
}

void CalculatorEngine::Enter(std::string_view number) {
  *this = CalculatorEngine();
  double v = 0;
  const auto [end, e] = std::from_chars(number.data(), number.data() + number.size(), v);
  // The whole text must parse: "12a" leaves the engine in its reset state, showing 0.
  if (e != std::errc() || end != number.data() + number.size() || !std::isfinite(v)) return;
  value_ = v;
  Show(v);
}

void CalculatorEngine::Start(const char* text) {
  entry_ = text;
  fresh_ = false;
}

void CalculatorEngine::Digit(char d) {
  if (fresh_) Start("0");
  if (entry_.size() >= kLongestEntry) return;
  // A lone zero is replaced, not extended. "-0" arises when Back takes the point off "-0."; a 5
  // then gives "-5".
  if (entry_ == "0") entry_ = d;
  else if (entry_ == "-0") entry_ = std::string("-") + d;
  else entry_ += d;
}

double CalculatorEngine::Value() const {
  double v = 0;
  std::from_chars(entry_.data(), entry_.data() + entry_.size(), v);
  return v;
}

void CalculatorEngine::Apply() {
  const double right = Value();
  switch (pending_.value_or(CalculatorKey::Equals)) {
    case CalculatorKey::Add: value_ += right; break;
    case CalculatorKey::Subtract: value_ -= right; break;
    case CalculatorKey::Multiply: value_ *= right; break;
    case CalculatorKey::Divide:
      if (right == 0) {
        error_ = true;
        return;
      }
      value_ /= right;
      break;
    default: value_ = right;  // no operation pending: the entry is the value
  }
  Show(value_);
}

void CalculatorEngine::Show(double v) {
  char text[64];
  // Twelve significant digits hide binary rounding, so 0.1 + 0.2 shows 0.3, while value_ stays
  // unrounded for a chained operation.
  auto [end, e] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 12);
  entry_ = e == std::errc() && std::isfinite(v) ? std::string(text, end) : "0";
  if (!std::isfinite(v)) error_ = true;
  fresh_ = true;
}

std::optional<CalculatorKey> CalculatorKeyOf(char c) {
  if (c >= '0' && c <= '9') return static_cast<CalculatorKey>(static_cast<int>(CalculatorKey::Digit0) + (c - '0'));
  for (const CharKey& k : kCharKeys)
    if (k.c == c) return k.key;
  return std::nullopt;
}

}  // namespace platform
