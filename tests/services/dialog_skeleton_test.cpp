// The answer the dialog procedures share, on a small dialog of its own: which
// messages a skeleton answers and what each then runs, and the system menu's
// Close as the dialog manager delivers it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/dialog_template.h"
#include "platform/recording_dc.h"
#include "platform/test_seam.h"
#include "services/dialog_skeleton.h"

namespace {

using platform::CtlKind;
using platform::Message;
using platform::Msg;
using platform::Window;
using services::DialogSkeleton;
using services::GreyScheme;
namespace seam = platform::seam;

constexpr int kOk = 924;
constexpr int kCancel = 912;
constexpr int kLeftOpen = 9;  // the result of a dialog that the test ends itself

constexpr char kTemplate[] = R"(
DIALOG SPECTEST 10 10 120 50
CAPTION "Skeleton"
STYLE popup caption sysmenu
FONT 8 "MS Sans Serif"
ICONBUTTON 924 "OK" 5 5 22 24 tabstop
ICONBUTTON 912 "Cancel" 35 5 22 24 tabstop
LTEXT -1 "Note" 65 5 40 8
LISTBOX 100 "" 5 32 50 16 notify tabstop border
LISTBOX 101 "" 60 32 50 16 notify tabstop border
)";

std::vector<std::string> g_ran;  // what the skeleton's functions did, in order

void Init(Window) { g_ran.push_back("init"); }
void Ok(Window) { g_ran.push_back("ok"); }
void Cancel(Window) { g_ran.push_back("cancel"); }

constexpr services::DialogCommand kCommands[] = {{kOk, Ok}, {kCancel, Cancel}};

// Greys buttons; the system menu's Close runs Cancel.
constexpr DialogSkeleton kClosesByCancel{
    .init = Init,
    .commands = kCommands,
    .look = GreyScheme::AllButEntries,
    .close = services::CloseRunsCommand(kCancel),
};
// Nothing to fill, buttons keep their colours, Close is the platform's.
constexpr DialogSkeleton kPlain{
    .init = nullptr,
    .commands = kCommands,
    .look = GreyScheme::DialogAndStatics,
    .close = services::kCloseLeftToPlatform,
};

// What the dialog's procedure heard of its opening, commands and system
// commands, and what it answered.
struct Heard {
  Msg kind;
  int id;
  bool answered;
  friend bool operator==(const Heard&, const Heard&) = default;
};
std::vector<Heard> g_heard;
DialogSkeleton g_skeleton = kPlain;

bool SPECTESTPROC(Window d, const Message& m) {
  const bool answered = services::AnswerCommonMessage(g_skeleton, d, m);
  if (m.kind == Msg::Init || m.kind == Msg::Command || m.kind == Msg::SysCommand)
    g_heard.push_back({m.kind, m.kind == Msg::Command ? m.id : 0, answered});
  return answered;
}

class DialogSkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::Ensure();
    seam::Enable();
    g_ran.clear();
    g_heard.clear();
  }
  void TearDown() override { seam::Disable(); }

  // Opens the dialog on `skeleton` with `act` as its user; returns the result it
  // ended with, kLeftOpen when `act` left it open.
  int Run(const DialogSkeleton& skeleton, const std::function<void(Window)>& act) {
    g_skeleton = skeleton;
    std::string error;
    std::optional<platform::DialogTemplate> t = platform::ParseDialogTemplate(kTemplate, &error);
    if (!t) {
      ADD_FAILURE() << error;
      return -1;
    }
    seam::OnDialog("SPECTEST", [&act](Window w) {
      act(w);
      w.End(kLeftOpen);
    });
    return platform::DialogBox(*t, Window(), SPECTESTPROC);
  }
};

Message Of(Msg kind, int id = 0) {
  Message m;
  m.kind = kind;
  m.id = id;
  return m;
}

Message SysCommand(platform::SysCmd which) {
  Message m = Of(Msg::SysCommand);
  m.sysCommand = which;
  return m;
}

Message ColourOf(CtlKind kind) {
  Message m = Of(Msg::CtlColor);
  m.ctlKind = kind;
  return m;
}

TEST_F(DialogSkeletonTest, AnswersWhatEveryDialogAnswersAlikeAndNothingElse) {
  struct Case {
    const char* what;
    const DialogSkeleton& skeleton;
    Message message;
    bool answered;
    std::vector<std::string> ran;  // "grey": the colours were given; "drawn": the button was drawn
  };
  const Case cases[] = {
      {"opening runs the init, answered for the default focus", kClosesByCancel, Of(Msg::Init), true, {"init"}},
      {"opening with nothing to fill is answered too", kPlain, Of(Msg::Init), true, {}},
      {"a button of the table", kClosesByCancel, platform::CommandMessage(kOk), true, {"ok"}},
      {"another button of the table", kPlain, platform::CommandMessage(kCancel), true, {"cancel"}},
      {"Enter's command 1, in no row", kClosesByCancel, platform::CommandMessage(1), false, {}},
      {"Esc's command 2, in no row", kClosesByCancel, platform::CommandMessage(2), false, {}},
      {"a list's notice, in no row", kClosesByCancel, platform::CommandMessage(100, platform::Notify::SelChange), false,
       {}},
      {"a static's colour", kPlain, ColourOf(CtlKind::Static), true, {"grey"}},
      {"the dialog's own colour", kPlain, ColourOf(CtlKind::Dialog), true, {"grey"}},
      {"a button's colour where the scheme greys buttons", kClosesByCancel, ColourOf(CtlKind::Button), true, {"grey"}},
      {"a button's colour where it does not", kPlain, ColourOf(CtlKind::Button), false, {}},
      {"an edit's colour", kClosesByCancel, ColourOf(CtlKind::Edit), false, {}},
      {"a list box's colour", kClosesByCancel, ColourOf(CtlKind::ListBox), false, {}},
      {"an icon button to draw", kPlain, Of(Msg::DrawItem, kOk), true, {"drawn"}},
      {"the system menu's Close running a command", kClosesByCancel, SysCommand(platform::SysCmd::Close), true,
       {"cancel"}},
      {"the system menu's Close left to the platform", kPlain, SysCommand(platform::SysCmd::Close), false, {}},
      {"another system command", kClosesByCancel, SysCommand(platform::SysCmd::Minimize), false, {}},
      {"a timer", kClosesByCancel, Of(Msg::Timer, 1), false, {}},
      {"a paint", kClosesByCancel, Of(Msg::Paint), false, {}},
      {"a key going up", kClosesByCancel, Of(Msg::KeyUp, 'A'), false, {}},
      {"the end", kClosesByCancel, Of(Msg::Destroy), false, {}},
  };
  Run(kPlain, [&](Window w) {
    for (const Case& c : cases) {
      g_ran.clear();
      platform::CtlColors colours;
      platform::RecordingDC dc;
      platform::DrawItem draw;
      draw.id = c.message.id;
      draw.rc = {0, 0, 33, 36};
      draw.dc = &dc;
      Message m = c.message;
      m.colors = &colours;
      m.draw = &draw;
      EXPECT_EQ(services::AnswerCommonMessage(c.skeleton, w, m), c.answered) << c.what;
      if (colours.given) g_ran.push_back("grey");
      if (!dc.Calls().empty()) g_ran.push_back("drawn");
      EXPECT_EQ(g_ran, c.ran) << c.what;
    }
  });
}

// The system menu's Close as a user chooses it, after a press of OK: the
// skeleton ends the dialog, runs its command, or leaves it to the dialog
// manager, which then sends command 2.
TEST_F(DialogSkeletonTest, SystemCloseEndsRunsACommandOrComesAsCommandTwo) {
  const Heard opened{Msg::Init, 0, true};
  const Heard okPressed{Msg::Command, kOk, true};
  struct Case {
    const char* what;
    services::SystemClose close;
    int result;
    std::vector<std::string> ran;
    std::vector<Heard> heard;
  };
  const Case cases[] = {
      {"ends with its result", services::CloseEndsWith(7), 7, {"init", "ok"},
       {opened, okPressed, {Msg::SysCommand, 0, true}}},
      {"runs the command", services::CloseRunsCommand(kCancel), kLeftOpen, {"init", "ok", "cancel"},
       {opened, okPressed, {Msg::SysCommand, 0, true}}},
      {"left to the platform", services::kCloseLeftToPlatform, kLeftOpen, {"init", "ok"},
       {opened, okPressed, {Msg::SysCommand, 0, false}, {Msg::Command, 2, false}}},
  };
  for (const Case& c : cases) {
    g_ran.clear();
    g_heard.clear();
    DialogSkeleton skeleton = kClosesByCancel;
    skeleton.close = c.close;
    EXPECT_EQ(Run(skeleton,
                  [](Window w) {
                    seam::Click(w, kOk);
                    seam::SystemClose(w);
                  }),
              c.result)
        << c.what;
    EXPECT_EQ(g_ran, c.ran) << c.what;
    EXPECT_EQ(g_heard, c.heard) << c.what;
  }
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

// A control's context menu: the item chosen runs its command from the
// table, as a button would; an item whose command no button has runs too;
// a menu left with Esc runs nothing; a control with no menu is not answered.
void Again(Window) { g_ran.push_back("again"); }
constexpr int kAgain = 2001;
constexpr services::DialogCommand kMenuCommands[] = {{kOk, Ok}, {kCancel, Cancel}, {kAgain, Again}};
constexpr platform::MenuItem kListItems[] = {{kAgain, "&Again..."}, {kCancel, "&Cancel"}};
constexpr services::ContextMenu kMenus[] = {{100, kListItems}};

TEST_F(DialogSkeletonTest, AControlsContextMenuRunsTheCommandOfTheItemChosen) {
  const DialogSkeleton skeleton{.init = nullptr, .commands = kMenuCommands, .look = GreyScheme::DialogAndStatics,
                        .close = services::kCloseLeftToPlatform, .menus = kMenus};
  const struct {
    const char* what;
    int list;
    const char* pick;  // null: no menu is to open
    std::vector<std::string> ran;
  } cases[] = {
      {"an item with a command of its own", 100, "Again...", {"again"}},
      {"an item of a button's command", 100, "Cancel", {"cancel"}},
      {"left with Esc", 100, "nothing", {}},
      {"a list without a menu", 101, nullptr, {}},
  };
  for (const auto& c : cases) {
    g_ran.clear();
    seam::Enable();
    if (c.pick) seam::OnContextMenu([&c] { seam::PickMenuItem(c.pick); });
    Run(skeleton, [&c](Window w) { seam::AskContextMenu(w, c.list, seam::MenuRequest::MenuKey); });
    EXPECT_EQ(g_ran, c.ran) << c.what;
    EXPECT_EQ(seam::MenusOpened(), c.pick ? 1 : 0) << c.what;
    EXPECT_TRUE(seam::UnhandledDialogs().empty()) << c.what;
  }
}

}  // namespace
