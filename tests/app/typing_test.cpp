// What a person types and the keys a person presses, in every dialog: each
// edit takes what its field holds and beeps for every character past it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/test_seam.h"
#include "tests/app/every_dialog.h"
#include "tests/support/temp_dir.h"

namespace {

namespace seam = platform::seam;
using platform::Window;

// Every dialog once, in a fresh data home, with the seam enabled.
class EveryDialogTyped : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    platform::Application::Ensure();
    seam::Enable();
  }
  void TearDown() override {
    main.Destroy();
    seam::ProcessEvents();
    seam::Disable();
  }
  void Visit(const std::function<void(const std::string& name, Window d)>& look) {
    main = app_test::VisitEveryDialog(home.path().string(), look);
  }
  testsupport::TempDir home;
  Window main;
};

// Each edit a person types into, and what it keeps: its field's width less
// the NUL, or what fits in its box (0 here) for the edits that do not scroll.
struct Limit {
  const char* dialog;
  int id;
  int keeps;
};
constexpr Limit kLimits[] = {
    {"EDITCLIENT", 100, 40},  {"EDITCLIENT", 101, 40},  {"EDITCLIENT", 102, 40},  {"EDITCLIENT", 103, 40},
    {"EDITCLIENT", 104, 22},  {"EDITCLIENT", 105, 2},   {"EDITCLIENT", 106, 10},  {"EDITCLIENT", 107, 16},
    {"EDITCLIENT", 108, 16},  {"EDITCLIENT", 109, 16},  {"EDITCLIENT", 111, 2047}, {"EDITINVOICE", 101, 8},
    {"EDITINVOICE", 102, 8},  {"EDITINVOICE", 103, 0},  {"EDITINVOICE", 104, 319}, {"EDITCHARGE", 100, 0},
    {"EDITCHARGE", 101, 19},  {"PRINTPREV", 101, 9},    {"GETFILENAME", 200, 143}, {"DATE", 100, 0},
    {"DATE", 101, 0},         {"NAMEDIALOG", 100, 79},  {"NAMEDIALOG", 101, 79},  {"NAMEDIALOG", 102, 79},
    {"NAMEDIALOG", 103, 79},  {"NAMEDIALOG", 104, 79},  {"NAMEDIALOG", 105, 79},  {"NAMEDIALOG", 107, 19},
};

TEST_F(EveryDialogTyped, EachEditKeepsWhatItsFieldHoldsAndBeepsForEveryCharacterPastIt) {
  struct Typed {
    const Limit* limit;
    std::size_t typed, kept;
    int beeps;
  };
  std::vector<Typed> seen;
  Visit([&](const std::string& name, Window d) {
    for (const Limit& l : kLimits) {
      if (name != l.dialog) continue;
      // Digits, so that date and number boxes take them as any box does.
      const std::string text(l.keeps > 0 ? static_cast<std::size_t>(l.keeps) + 3 : 400, '8');
      seam::ClearText(d, l.id);
      const int before = seam::Beeps();
      seam::Type(d, l.id, text);
      seen.push_back({&l, text.size(), d.ItemText(l.id, 5000).size(), seam::Beeps() - before});
      seam::ClearText(d, l.id);
    }
  });
  ASSERT_EQ(seen.size(), std::size(kLimits));
  for (const Typed& t : seen) {
    const std::string where = std::string(t.limit->dialog) + " " + std::to_string(t.limit->id);
    if (t.limit->keeps > 0) EXPECT_EQ(t.kept, static_cast<std::size_t>(t.limit->keeps)) << where;
    else EXPECT_GT(t.kept, 0u) << where;
    EXPECT_LT(t.kept, t.typed) << where;
    EXPECT_EQ(t.beeps, static_cast<int>(t.typed - t.kept)) << where;
  }
}

}  // namespace
