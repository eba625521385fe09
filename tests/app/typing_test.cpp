// What a person types and the keys a person presses, in every dialog: each
// edit takes what its field holds and beeps for every character past it;
// an editor closed from its title bar asks before throwing typed work
// away; Enter presses a focused button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/dialog_template.h"
#include "platform/test_seam.h"
#include "store/records.h"
#include "tests/app/every_dialog.h"
#include "tests/store/store_fixture.h"
#include "tests/support/program_fixture.h"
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

// The program from its main window, run by hand: one for each case of a table.
class Fixture : public testsupport::ProgramTest {
 public:
  using testsupport::ProgramTest::Press;
  using testsupport::ProgramTest::Read;
  using testsupport::ProgramTest::SetUp;
  using testsupport::ProgramTest::TearDown;
  using testsupport::ProgramTest::Write;
  void TestBody() override {}
};

// The three editors with OK and Cancel, each opened from its real caller:
// the one typed change the user makes in it, and where it lands on OK.
struct Editor {
  const char* name;
  const char* templateName;
  void (*open)(Fixture& t, platform::seam::DialogAction act);
  void (*change)(Window d);
  bool (*saved)(Fixture& t);  // whether the change reached the file
};

bool Holds(const store_test::Bytes& bytes, const std::string& text) {
  return std::string(bytes.begin(), bytes.end()).find(text) != std::string::npos;
}

const Editor kEditors[] = {
    {"the client editor", "EDITCLIENT",
     [](Fixture& t, platform::seam::DialogAction act) {
       t.Press(app::kClientsCommand, "SELECTCLIENT", [act](Window d) {
         seam::OnDialog("EDITCLIENT", act);
         seam::Click(d, 920);  // New
         seam::Click(d, 905);
       });
     },
     [](Window d) { seam::Type(d, 100, "Dana Evans"); },
     [](Fixture& t) { return Holds(t.Read("clients.db"), "Dana Evans"); }},
    {"the charge editor", "EDITCHARGE",
     [](Fixture& t, platform::seam::DialogAction act) {
       t.Press(app::kInvoicesCommand, "SELECTINVOICE", [act](Window d) {
         seam::OnDialog("EDITINVOICE", [act](Window e) {
           seam::OnDialog("EDITCHARGE", act);
           seam::Click(e, 907);  // New
           seam::Click(e, 905);
         });
         seam::Click(d, 922);
         seam::Click(d, 905);
       });
     },
     [](Window d) { seam::Type(d, 100, "Consulting"); },
     [](Fixture& t) { return Holds(t.Read("charges.db"), "Consulting"); }},
    {"the settings", "NAMEDIALOG",
     [](Fixture& t, platform::seam::DialogAction act) {
       t.Press(app::kSetupCommand, "NAMEDIALOG", act);
     },
     [](Window d) { seam::Type(d, 105, "Net 30"); },
     [](Fixture& t) { return Holds(t.Read("quorvan.ini"), "Net 30"); }},
};

// Closed from its title bar (or Alt+F4), an editor with changes asks
// "Save changes?": Yes saves as OK does, No throws away as Cancel does,
// Cancel goes back to the editor. Without changes it closes at once.
TEST(TitleBarClose, AnEditorWithChangesAsksBeforeThrowingThemAway) {
  struct Case {
    const char* what;
    bool change;
    bool altF4;
    platform::MbResult answer;  // to the question, when it comes
    bool asked, saved, openAfter;
  };
  using platform::MbResult;
  const Case cases[] = {
      {"unchanged", false, false, MbResult::Yes, false, false, false},
      {"changed, Yes", true, false, MbResult::Yes, true, true, false},
      {"changed, No", true, false, MbResult::No, true, false, false},
      {"changed, Cancel", true, false, MbResult::Cancel, true, false, true},
      {"changed, Alt+F4, Yes", true, true, MbResult::Yes, true, true, false},
  };
  for (const Editor& e : kEditors)
    for (const Case& c : cases) {
      Fixture t;
      t.SetUp();
      store::ClientRecord client;
      store::SetText(client.Name, "Jo Smith");
      store::InvoiceRecord invoice;
      invoice.ClientNumber = 0;
      store::SetText(invoice.Date, "12/25/93");
      t.Write("clients.db", store_test::ImageOf(client));
      t.Write("invoices.db", store_test::ImageOf(invoice));
      seam::AnswerMessageBox(c.answer);
      bool openAfter = false;
      e.open(t, [&](Window d) {
        if (c.change) e.change(d);
        if (c.altF4) seam::Key(d, seam::kF4, true);
        else seam::SystemClose(d);
        openAfter = d.IsShown();
        if (openAfter) seam::Click(d, 912);  // Cancel
      });
      const std::string where = std::string(e.name) + ", " + c.what;
      const std::vector<seam::ShownBox>& boxes = seam::ShownBoxes();
      EXPECT_EQ(!boxes.empty(), c.asked) << where;
      if (!boxes.empty()) {
        EXPECT_EQ(boxes[0].request.text, "Save changes?") << where;
        EXPECT_EQ(boxes[0].request.buttons, platform::MbButtons::YesNoCancel) << where;
        EXPECT_EQ(boxes[0].ownerTemplate, e.templateName) << where;
      }
      EXPECT_EQ(e.saved(t), c.saved) << where;
      EXPECT_EQ(openAfter, c.openAfter) << where;
      EXPECT_TRUE(seam::UnhandledDialogs().empty()) << where;
      t.TearDown();
    }
}

// Every dialog answers its title bar's close as its Cancel does, those
// whose template has no system menu too (a window manager's frame closes
// any window).
TEST(TitleBarClose, EveryDialogClosesAsItsCancelDoes) {
  Fixture t;
  t.SetUp();
  store::ClientRecord client;
  store::SetText(client.Name, "Jo Smith");
  store::SetText(client.Phone1, "555-0101");
  store::InvoiceRecord invoice;
  invoice.ClientNumber = 0;
  store::SetText(invoice.Date, "12/25/93");
  t.Write("clients.db", store_test::ImageOf(client));
  t.Write("invoices.db", store_test::ImageOf(invoice));
  std::vector<std::pair<std::string, bool>> openAfter;
  auto closeIt = [&](const char* name) {
    seam::OnDialog(name, [&openAfter, name](Window d) {
      seam::SystemClose(d);
      openAfter.emplace_back(name, d.IsShown());
    });
  };
  t.Press(app::kClientsCommand, "SELECTCLIENT", [&](Window d) {
    seam::SelectItem(d, 100, 0);
    closeIt("PRINTENVELOPE");
    seam::Click(d, 914);
    seam::SelectItem(d, 100, 0);
    closeIt("DIAL");
    seam::Click(d, 913);
    seam::SystemClose(d);
  });
  t.Press(app::kInvoicesCommand, "SELECTINVOICE", [&](Window d) {
    closeIt("GETFILENAME");
    seam::Click(d, 916);
    closeIt("PRINTPREV");
    seam::Click(d, 906);
    closeIt("MINISELECTCLIENT");
    seam::Click(d, 923);
    seam::SystemClose(d);
  });
  const std::vector<std::pair<std::string, bool>> closed{
      {"PRINTENVELOPE", false}, {"DIAL", false}, {"GETFILENAME", false}, {"PRINTPREV", false},
      {"MINISELECTCLIENT", false}};
  EXPECT_EQ(openAfter, closed);
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
  EXPECT_TRUE(seam::ShownBoxes().empty());  // no export, no print, nothing asked
  t.TearDown();
}

// Enter on a focused push button presses it, a picture button too, as
// Space does and as every desktop does; the editors still end only
// through their buttons.
TEST(EnterKey, PressesTheFocusedButton) {
  Fixture t;
  t.SetUp();
  t.Write("clients.db", {});
  bool openAfterEnterInName = false;
  t.Press(app::kClientsCommand, "SELECTCLIENT", [&](Window d) {
    seam::OnDialog("EDITCLIENT", [&](Window e) {
      seam::Type(e, 100, "Dana Evans");
      seam::Key(e, seam::kReturn);  // in the Name box: nothing
      openAfterEnterInName = e.IsShown();
      e.SetFocusItem(924);  // OK
      seam::Key(e, seam::kReturn);
    });
    seam::Click(d, 920);
    seam::Click(d, 905);
  });
  EXPECT_TRUE(openAfterEnterInName);
  EXPECT_TRUE(Holds(t.Read("clients.db"), "Dana Evans"));
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
  t.TearDown();
}

// Every picture button shows, as its tooltip, the name a screen reader
// speaks of it, so that a newcomer can tell them apart.
TEST_F(EveryDialogTyped, EveryPictureButtonHasItsNameAsItsToolTip) {
  std::vector<std::string> missing;
  int buttons = 0;
  Visit([&](const std::string& name, Window d) {
    std::vector<int> ids;
    if (name == "main window") ids = {1001, 1002, 1003, 1004};
    else if (const std::optional<platform::DialogTemplate> t = platform::LoadDialogTemplate(d.TemplateName()))
      for (const platform::ControlTemplate& c : t->controls)
        if (c.kind == platform::ControlKind::IconButton) ids.push_back(c.id);
    for (int id : ids) {
      const seam::AccessibleInfo info = seam::Accessible(d, id);
      ++buttons;
      if (info.toolTip.empty() || info.toolTip != info.name)
        missing.push_back(name + " " + std::to_string(id) + ": tooltip \"" + info.toolTip + "\", name \"" + info.name + "\"");
    }
  });
  EXPECT_GT(buttons, 40);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
