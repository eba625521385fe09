// The calculator's arithmetic on its own: key sequences and the display
// they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/calculator_engine.h"

namespace {

using platform::CalculatorEngine;
using platform::CalculatorKey;

// A key sequence as typed: the characters the keyboard gives the
// calculator, and for the three keys without one '~' for +/-, '<' for
// Back and 'E' for CE.
CalculatorKey KeyOf(char c) {
  switch (c) {
    case '~': return CalculatorKey::Sign;
    case '<': return CalculatorKey::Back;
    case 'E': return CalculatorKey::ClearEntry;
    default: {
      const std::optional<CalculatorKey> key = platform::CalculatorKeyOf(c);
      EXPECT_TRUE(key.has_value()) << "no key for '" << c << "'";
      return key.value_or(CalculatorKey::Clear);
    }
  }
}

std::string DisplayAfter(const std::string& keys) {
  CalculatorEngine engine;
  for (char c : keys) engine.Press(KeyOf(c));
  return engine.Display();
}

struct Case {
  std::string keys;
  std::string display;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(DisplayAfter(c.keys), c.display) << "keys: " << c.keys;
}

TEST(CalculatorEngine, TheEntryIsTypedDigitByDigit) {
  ExpectAll({
      {"", "0"},
      {"007", "7"},
      {"1.2.3", "1.23"},                             // one point only
      {".", "0."},                                   // a point starts "0."
      {"1,5", "1.5"},                                // a comma is the point
      {"12345678901234567", "1234567890123456"},     // sixteen characters at most
      {"1234567890123456~7", "-1234567890123456"},  // the sign goes past them, a digit does not
      {"5~", "-5"},
      {"5~3", "-53"},
      {"5~~", "5"},
      {"~", "0"},                                    // zero has no sign
      {"0.~", "-0."},
      {"0.~<7", "-7"},                               // "-0" takes the next digit after its sign
      {"12<", "1"},
      {"12<<<", "0"},
      {"0.5<", "0."},
      {"5~<", "0"},                                  // a lone sign goes with its digit
      {"0.~<<", "0"},
  });
}

TEST(CalculatorEngine, OperationsApplyLeftToRightWhenTheNextOneOrEqualsComes) {
  ExpectAll({
      {"2+3=", "5"},
      {"3-5=", "-2"},
      {"12.5*3=", "37.5"},
      {"10/4=", "2.5"},
      {"2*0.5=", "1"},
      {"5+.5=", "5.5"},
      {"0/5=", "0"},
      {"2+3*", "5"},      // the pending sum shows once the next operation comes
      {"2+3*4=", "20"},   // no precedence
      {"2+*3=", "6"},     // a second operation replaces the first
      {"2+-3=", "-1"},
      {"2+3=*4=", "20"},  // a result goes on
      {"2+3=4", "4"},     // a digit after a result starts a new number
      {"2+3=4=", "4"},
      {"5+=", "10"},      // equals right after an operation takes the entry again
      {"5*=", "25"},
      {"7=", "7"},
      {"=", "0"},
      {"2*3=~", "-6"},
      {"2*3=~+1=", "-5"},
      {"2+3=<", "5"},     // Back leaves a result alone
      {"12+<", "12"},
  });
}

TEST(CalculatorEngine, RepeatedEqualsKeepsTheResult) {
  ExpectAll({
      {"2+3==", "5"},
      {"2+3===", "5"},
      {"2*3==+1=", "7"},
  });
}

TEST(CalculatorEngine, ResultsShowTwelveSignificantDigits) {
  ExpectAll({
      {"1/3=", "0.333333333333"},
      {"2/3=", "0.666666666667"},
      {"0.1+0.2=", "0.3"},
      {"123456789*1000=", "123456789000"},
      {"999999999999+1=", "1e+12"},
      {"1234567890123*10=", "1.23456789012e+13"},
      {"5~*0=", "-0"},  // a negative zero shows its sign
  });
}

TEST(CalculatorEngine, ClearEndsEverythingAndClearEntryOnlyTheEntry) {
  ExpectAll({
      {"12+34C", "0"},
      {"12+34C5=", "5"},    // the pending sum is gone
      {"12+34E", "0"},
      {"12+34E5=", "17"},   // the pending sum stays
      {"2+3=E", "0"},
      {"cC", "0"},
      {"12c", "0"},
  });
}

TEST(CalculatorEngine, DivisionByZeroShowsErrorUntilAClear) {
  ExpectAll({
      {"5/0=", "Error"},
      {"5/0.=", "Error"},
      {"5/0+", "Error"},       // found when the next operation applies it
      {"5/0=7+2=~<.", "Error"},  // every other key is ignored
      {"5/0=C", "0"},
      {"5/0=C2+2=", "4"},
      {"5/0=E", "0"},
      {"5/0=E3=", "3"},
      {"5/0+E3=", "8"},        // CE keeps the running value and the operation after it
  });
}

TEST(CalculatorEngine, AResultTooLargeShowsError) {
  std::string keys = "9999999999999999";
  for (int i = 0; i < 20; ++i) keys += "*9999999999999999";
  ExpectAll({
      {keys + "=", "Error"},
      {keys + "=C1+1=", "2"},
  });
}

TEST(CalculatorEngine, TypedCharactersAndTheKeysTheyStandFor) {
  struct Typed {
    char c;
    std::optional<CalculatorKey> key;
  };
  const std::vector<Typed> cases{
      {'0', CalculatorKey::Digit0}, {'5', CalculatorKey::Digit5}, {'9', CalculatorKey::Digit9},
      {'.', CalculatorKey::Point},  {',', CalculatorKey::Point},  {'+', CalculatorKey::Add},
      {'-', CalculatorKey::Subtract}, {'*', CalculatorKey::Multiply}, {'/', CalculatorKey::Divide},
      {'=', CalculatorKey::Equals}, {'c', CalculatorKey::Clear},  {'C', CalculatorKey::Clear},
      {'x', std::nullopt},          {'e', std::nullopt},          {'E', std::nullopt},
      {' ', std::nullopt},          {'%', std::nullopt},          {'\r', std::nullopt},
  };
  for (const Typed& t : cases) EXPECT_EQ(platform::CalculatorKeyOf(t.c), t.key) << "'" << t.c << "'";
}

// A number entered at start shows as a result: a digit starts a new
// entry, an operation works on it; a text that is no number starts at 0.
TEST(CalculatorEngine, ANumberEnteredAtStartActsAsAResult) {
  struct EnteredCase {
    std::string number, keys, display;
  };
  const EnteredCase cases[] = {
      {"227.50", "", "227.5"}, {"227.50", "*2=", "455"}, {"227.50", "3", "3"}, {"12", "+1=", "13"},
      {"-4", "~", "4"},        {"abc", "", "0"},         {"", "5", "5"},      {"1e999", "", "0"},
  };
  for (const EnteredCase& c : cases) {
    CalculatorEngine engine;
    engine.Press(CalculatorKey::Digit9);
    engine.Press(CalculatorKey::Add);
    engine.Enter(c.number);  // the pending 9 + is gone
    for (char k : c.keys) engine.Press(KeyOf(k));
    EXPECT_EQ(engine.Display(), c.display) << c.number << " then " << c.keys;
  }
}

}  // namespace
