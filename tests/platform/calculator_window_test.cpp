// The calculator's window: its keys and buttons reach its engine, its
// display shows the engine's, and each window has an engine of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/programs.h"
#include "platform/test_seam.h"
#include "platform/window.h"

namespace {

using platform::Window;
namespace seam = platform::seam;

constexpr int kDisplay = 414;

class CalculatorWindow : public testing::Test {
 protected:
  void SetUp() override { platform::Application::Ensure(); }
  void TearDown() override {
    if (Window calc = platform::FindWindowByClass("SciCalc")) calc.Destroy();
    seam::ProcessEvents();
  }
  static Window Start() {
    EXPECT_TRUE(platform::StartProgram("CALC.EXE", platform::kShowNormal));
    return platform::FindWindowByClass("SciCalc");
  }
};

TEST_F(CalculatorWindow, NamedKeysTypedCharactersAndButtonsEachReachTheEngine) {
  const Window calc = Start();
  ASSERT_TRUE(calc);
  EXPECT_EQ(calc.ItemText(kDisplay, 20), "0");
  struct Step {
    int key;  // a key pressed, or 0 for the button below
    int button;
    std::string display;
  };
  const std::vector<Step> steps{
      {'1', 0, "1"},
      {'2', 0, "12"},
      {seam::kBackspace, 0, "1"},  // Back
      {'+', 0, "1"},
      {'4', 0, "4"},
      {seam::kReturn, 0, "5"},     // equals
      {seam::kEscape, 0, "0"},     // C
      {'7', 0, "7"},
      {seam::kDelete, 0, "0"},     // CE
      {',', 0, "0."},
      {'5', 0, "0.5"},
      {0, 511, "-0.5"},            // +/-
      {0, 514, "-0.5"},            // *
      {0, 502, "2"},
      {seam::kEnter, 0, "-1"},     // equals
      {0, 517, "0"},               // C
      {0, 509, "9"},
      {0, 518, "0"},               // CE
      {0, 519, "0"},               // Back
  };
  for (const Step& s : steps) {
    if (s.key) seam::Key(calc, s.key);
    else seam::Click(calc, s.button);
    EXPECT_EQ(calc.ItemText(kDisplay, 20), s.display) << "key " << s.key << ", button " << s.button;
  }
}

TEST_F(CalculatorWindow, StartingItAgainKeepsTheOpenOneAndANewWindowStartsAfresh) {
  Window calc = Start();
  ASSERT_TRUE(calc);
  for (int key : {'5', '+'}) seam::Key(calc, key);
  EXPECT_TRUE(Start() == calc);
  for (int key : {'3', '='}) seam::Key(calc, key);
  EXPECT_EQ(calc.ItemText(kDisplay, 20), "8");

  calc.Destroy();
  seam::ProcessEvents();
  const Window fresh = Start();
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh == calc);
  EXPECT_EQ(fresh.ItemText(kDisplay, 20), "0");
  for (int key : {'3', '='}) seam::Key(fresh, key);
  EXPECT_EQ(fresh.ItemText(kDisplay, 20), "3");  // not the sum left pending in the first
}

}  // namespace
