// The dialog manager's keyboard and the modal loop, on a small dialog.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <vector>

#include "platform/application.h"
#include "platform/test_seam.h"
#include "platform/window.h"

namespace {

using platform::Message;
using platform::Msg;
using platform::Window;
namespace seam = platform::seam;

// No control here has id 1 or 2, so a command with either number can come only from the dialog
// manager, not from a button. The static label shares no id with the others and stands just before
// edit 102, the control its mnemonic leads to.
constexpr char kTemplate[] = R"(
DIALOG TESTDLG 10 10 200 120
CAPTION "Test"
STYLE popup caption sysmenu
FONT 8 "MS Sans Serif"
EDIT 100 "" 5 5 100 12 border tabstop autohscroll
EDIT 101 "" 5 20 100 30 border tabstop multiline wantreturn vscroll
PUSHBUTTON 200 "&Go" 5 60 40 14 tabstop
DEFPUSHBUTTON 201 "OK" 50 60 40 14 tabstop
ICONBUTTON 924 "&Print..." 100 60 22 24 tabstop
CHECKBOX 300 "&Tick" 5 90 60 10 tabstop
LTEXT -1 "&Name" 130 5 40 8
EDIT 102 "" 130 15 60 12 border tabstop
)";

// Filled by TESTPROC in order of arrival. A run starts with its Init at index 0, which is why the
// tests that index this list begin at 1.
std::vector<Message> g_seen;
// What TESTPROC answers to a system command: true claims it, so that no command 2 follows.
bool g_handleSysClose = false;

bool TESTPROC(Window w, const Message& m) {
  // Other kinds of message stay out of the list, so that the exact sizes and positions the tests
  // check do not depend on them.
  if (m.kind == Msg::Init || m.kind == Msg::Command || m.kind == Msg::SysCommand || m.kind == Msg::Timer)
    g_seen.push_back(m);
  switch (m.kind) {
    case Msg::Init: return true;
    case Msg::SysCommand: return g_handleSysClose;
    // Stopped at its first tick, so a timer a test sets reports once.
    case Msg::Timer: w.KillTimer(m.id); return true;
    default: return m.kind == Msg::Command;
  }
}

// Edit changes also arrive as commands; they are left out so that typing in a test does not mix
// with the button presses it counts.
std::vector<int> Commands() {
  std::vector<int> ids;
  for (const Message& m : g_seen)
    if (m.kind == Msg::Command && m.notify != platform::Notify::Change) ids.push_back(m.id);
  return ids;
}

platform::DialogTemplate Template(bool withDefault = true) {
  std::string text = kTemplate;
  // Replaces the 13 characters of the keyword only: button 201 stays in place as an ordinary push
  // button.
  if (!withDefault) text.replace(text.find("DEFPUSHBUTTON"), 13, "PUSHBUTTON");
  std::string error;
  auto t = platform::ParseDialogTemplate(text, &error);
  EXPECT_TRUE(t) << error;
  return *t;
}

class DialogManager : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Application::Ensure();
    seam::Enable();
    // These globals outlive a test, so each one starts by emptying them.
    g_seen.clear();
    g_handleSysClose = false;
  }
  // Runs the dialog with `act` as the user, then closes it.
  int Run(std::function<void(Window)> act, bool withDefault = true) {
    // Registered before DialogBox, which does not return until the dialog has ended. The handler
    // keeps its own copy of `act`.
    seam::OnDialog("TESTDLG", [act](Window w) {
      act(w);
      w.End(42);
    });
    return platform::DialogBox(Template(withDefault), Window(), TESTPROC);
  }
};

// Enter presses the focused push button, a picture button too, as Space
// does; elsewhere it sends the default button's command.
TEST_F(DialogManager, EnterPressesTheFocusedPushButtonOrSendsTheDefaultOne) {
  EXPECT_EQ(Run([](Window w) {
              w.SetFocusItem(100);
              seam::Key(w, seam::kReturn);
              w.SetFocusItem(200);
              seam::Key(w, seam::kReturn);
              w.SetFocusItem(924);
              seam::Key(w, seam::kEnter);
              seam::Key(w, seam::kSpace);
            }),
            42);
  // Edit 100 passes Enter on to default button 201; buttons 200 and 924 answer for themselves, and
  // 924 comes twice, once for Enter and once for Space.
  EXPECT_EQ(Commands(), (std::vector<int>{201, 200, 924, 924}));
}

TEST_F(DialogManager, EnterWithoutDefaultButtonSendsCommandOne) {
  Run([](Window w) {
    // A single-line edit: 101 would keep the Enter as a new line.
    w.SetFocusItem(102);
    seam::Key(w, seam::kReturn);
  }, false);
  EXPECT_EQ(Commands(), std::vector<int>{1});
}

TEST_F(DialogManager, EnterSendsNothingWhileTheDefaultButtonIsDisabled) {
  Run([](Window w) {
    w.EnableItem(201, false);
    w.SetFocusItem(100);
    seam::Key(w, seam::kReturn);
  });
  // Neither 201 nor the command 1 sent when there is no default button.
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogManager, AnEndedDialogLeavesTheScreenAtOnce) {
  // Both start as the opposite of what is expected, so the test fails if the action never runs.
  bool shownBefore = false, shownAfter = true;
  Run([&](Window w) {
    shownBefore = w.IsShown();
    w.End(5);
    shownAfter = w.IsShown();  // still in its own message, loop not yet returned
  });
  EXPECT_TRUE(shownBefore);
  EXPECT_FALSE(shownAfter);
}

bool PLAINPROC(Window, const Message&) { return false; }

// A box that the main window owns, asked from a dialog above it: once
// answered, the keyboard is the dialog's again, not the blocked main window's.
TEST_F(DialogManager, AfterABoxOfTheMainWindowTheKeyboardIsTheOpenDialogs) {
  platform::WindowClass cls;
  cls.name = "TestMain";
  cls.procedure = PLAINPROC;
  Window main = platform::CreateMainWindow(cls, "Main", {300, 200});
  platform::ShowWindow(main);
  seam::UseRealMessageBoxes(true);
  // Unlike Key, Keyboard names no window, so the test depends on where the keyboard really is.
  seam::OnMessageBox([] { seam::Keyboard(seam::kReturn); });
  seam::OnDialog("TESTDLG", [main](Window w) {
    w.SetFocusItem(100);
    platform::MessageBoxRequest ask;
    ask.text = "Sure?";
    ask.buttons = platform::MbButtons::YesNo;
    // Owned by `main` although `w` is open above it: the case under test.
    platform::MessageBox(main, ask);
    seam::ProcessEvents();
    seam::Keyboard('G', /*alt=*/true);
    w.End(0);
  });
  platform::DialogBox(Template(), main, TESTPROC);
  main.Destroy();
  // Alt+G reached button 200. Had the box's Enter gone to the dialog, with the focus in edit 100,
  // a 201 would stand here too.
  EXPECT_EQ(Commands(), std::vector<int>{200});
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(DialogManager, EnterInAMultiLineEditThatWantsItStartsANewLine) {
  std::string text;
  Run([&](Window w) {
    seam::Type(w, 101, "ab\ncd");
    text = w.ItemText(101, 100);
  });
  EXPECT_EQ(text, "ab\r\ncd");
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogManager, EscapeSendsCommandTwoEvenFromAnEdit) {
  Run([](Window w) {
    w.SetFocusItem(101);
    seam::Key(w, seam::kEscape);
  });
  EXPECT_EQ(Commands(), std::vector<int>{2});
}

TEST_F(DialogManager, UnhandledSystemCloseBecomesCommandTwo) {
  Run([](Window w) { seam::SystemClose(w); });
  ASSERT_EQ(g_seen.size(), 3u);  // init, the system command, command 2
  EXPECT_EQ(g_seen[1].kind, Msg::SysCommand);
  EXPECT_EQ(g_seen[1].sysCommand, platform::SysCmd::Close);
  EXPECT_EQ(Commands(), std::vector<int>{2});

  // SetUp runs once per test, so the second run needs the list emptied by hand.
  g_seen.clear();
  g_handleSysClose = true;
  Run([](Window w) { seam::SystemClose(w); });
  EXPECT_TRUE(Commands().empty());
}

TEST_F(DialogManager, MnemonicsPressButtonsOwnerDrawnIncluded) {
  bool ticked = false;
  int focusAfterLabel = 0, focusAfterPress = 0;
  std::string typed;
  Run([&](Window w) {
    w.SetFocusItem(100);
    // The focus is put back before each letter because the same key means different things: in
    // edit 100 a plain P is typed, on button 200 a plain G presses it.
    seam::Key(w, 'P', /*alt=*/true);  // owner-drawn "&Print...", which takes the focus
    focusAfterPress = w.FocusItem();
    w.SetFocusItem(100);
    seam::Key(w, 'P');                // in an edit: just a letter
    typed = w.ItemText(100, 10);
    w.SetFocusItem(200);
    seam::Key(w, 'G');                // letter alone, focus on a button
    seam::Key(w, 'T', true);          // check box: checked and notified
    ticked = w.IsItemChecked(300);
    seam::Key(w, 'N', true);          // a label's mnemonic moves the focus on
    focusAfterLabel = w.FocusItem();
  });
  EXPECT_EQ(Commands(), (std::vector<int>{924, 200, 300}));
  EXPECT_EQ(typed, "p");
  EXPECT_TRUE(ticked);
  EXPECT_EQ(focusAfterPress, 924);
  // A label cannot take the focus, so Alt+N goes on to edit 102 and sends no command.
  EXPECT_EQ(focusAfterLabel, 102);
}

TEST_F(DialogManager, EditTextIsCutToTheBufferAndLimited) {
  std::string cut, limited;
  Run([&](Window w) {
    seam::Type(w, 100, "abcdefgh");
    // The size counts the terminating null: 4 leaves room for "abc". The limit of 3 set below
    // counts characters alone, so "123" fits whole.
    cut = w.ItemText(100, 4);
    w.LimitItemText(102, 3);
    seam::Type(w, 102, "12345");
    limited = w.ItemText(102, 100);
  });
  EXPECT_EQ(cut, "abc");
  EXPECT_EQ(limited, "123");
}

TEST_F(DialogManager, MultiLineLimitCountsALineBreakAsTwo) {
  std::string text;
  Run([&](Window w) {
    w.LimitItemText(101, 5);
    seam::Type(w, 101, "ab\ncdef");
    text = w.ItemText(101, 100);
  });
  // Two letters, two for the line break and one more letter make 5; "def" is refused.
  EXPECT_EQ(text, "ab\r\nc");
}

TEST_F(DialogManager, ModalDialogsNestAndReturnTheirResults) {
  int inner = 0;
  seam::OnDialog("TESTDLG", [&](Window outer) {
    // Registered from inside the outer dialog's action, under the same name, so the inner box gets
    // this action. The outer one waits in DialogBox until the inner returns 7, and only then ends
    // with 3.
    seam::OnDialog("TESTDLG", [](Window w) { w.End(7); });
    inner = platform::DialogBox(Template(), outer, TESTPROC);
    outer.End(3);
  });
  EXPECT_EQ(platform::DialogBox(Template(), Window(), TESTPROC), 3);
  EXPECT_EQ(inner, 7);
  EXPECT_EQ(seam::OpenedDialogs(), (std::vector<std::string>{"TESTDLG", "TESTDLG"}));
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

TEST_F(DialogManager, PostedCommandsRunAfterTheCurrentMessageAndTimersTick) {
  Run([](Window w) {
    w.PostCommand(555);
    // A marker put straight into the list. Finding 554 before 555 shows that PostCommand only
    // queued its command and did not call the procedure.
    g_seen.push_back(platform::CommandMessage(554));
    seam::ProcessEvents();
    w.SetTimer(9, 1);
    // Waits for the tick for at most 200 rounds of about a millisecond, so a timer that never
    // fires fails the test instead of hanging it.
    for (int i = 0; i < 200 && g_seen.back().kind != Msg::Timer; ++i) {
      seam::ProcessEvents();
      ::usleep(1000);
    }
  });
  ASSERT_GE(g_seen.size(), 4u);
  EXPECT_EQ(g_seen[1].id, 554);
  EXPECT_EQ(g_seen[2].id, 555);
  EXPECT_EQ(g_seen[3].kind, Msg::Timer);
  EXPECT_EQ(g_seen[3].id, 9);
}

TEST(DialogTemplateParser, RejectsMalformedLinesWithTheirNumber) {
  std::string error;
  EXPECT_FALSE(platform::ParseDialogTemplate("DIALOG X 0 0 10 10\nEDIT 1 \"\" 1 2 3\n", &error));
  EXPECT_EQ(error.rfind("line 2", 0), 0u) << error;
  EXPECT_FALSE(platform::ParseDialogTemplate("DIALOG X 0 0 10 10\nEDIT 1 \"\" 1 2 3 4 sparkly\n", &error));
  EXPECT_NE(error.find("sparkly"), std::string::npos);
  auto t = platform::ParseDialogTemplate("DIALOG X 0 0 10 10\nLTEXT -1 \"say \"\"hi\"\"\" 1 2 3 4 noprefix\n");
  ASSERT_TRUE(t);
  // A doubled quote inside a quoted text stands for one quote.
  EXPECT_EQ(t->controls.at(0).text, "say \"hi\"");
  EXPECT_TRUE(t->controls.at(0).Has(platform::kNoPrefix));
}

TEST(DialogUnits, ConvertWithTheDialogFontsBaseUnits) {
  platform::Application::Ensure();
  platform::Size base = platform::DialogBaseUnits();
  EXPECT_EQ(base.cx, 6);
  EXPECT_EQ(base.cy, 12);
  // Horizontal units are quarters of the base width, vertical ones eighths of the base height: 41
  // * 6 / 4 = 61.5, cut to 61; 18 * 12 / 8 = 27; 172 * 6 / 4 = 258; 12 * 12 / 8 = 18. The Rect
  // holds edges, so the size is added to the corner.
  platform::Rect r = platform::DialogUnitsToPixels(41, 18, 172, 12);
  EXPECT_EQ(r, (platform::Rect{61, 27, 61 + 258, 27 + 18}));
}

}  // namespace

namespace {

// `group` opens a new group at 10 and at 20, giving 10-12 and 20-21. Only the first button of each
// has `tabstop`.
constexpr char kRadioTemplate[] = R"(
DIALOG RADIODLG 0 0 200 100
CAPTION "Radios"
RADIOBUTTON 10 "&Plain" 5 5 60 10 group tabstop
RADIOBUTTON 11 "&Letterhead" 5 17 60 10
RADIOBUTTON 12 "&Other" 5 29 60 10
RADIOBUTTON 20 "&Yes" 80 5 60 10 group tabstop
RADIOBUTTON 21 "&No" 80 17 60 10
PUSHBUTTON 30 "&Go" 5 60 40 14 tabstop
)";

TEST_F(DialogManager, ArrowsMoveWithinARadioGroupAndTabMovesBetweenTabStops) {
  auto t = platform::ParseDialogTemplate(kRadioTemplate);
  ASSERT_TRUE(t);
  std::vector<int> checked;
  std::vector<int> focusAfterTabs;
  seam::OnDialog("RADIODLG", [&](Window w) {
    w.CheckItem(10, true);
    w.CheckItem(20, true);
    w.SetFocusItem(10);
    seam::Key(w, seam::kDown);
    seam::Key(w, seam::kDown);
    // Two Downs moved the check from 10 to 12, while 20 in the other group kept its own, hence 0,
    // 0, 1, 1, 0.
    for (int id : {10, 11, 12, 20, 21}) checked.push_back(w.IsItemChecked(id));
    seam::Key(w, seam::kTab);
    focusAfterTabs.push_back(w.FocusItem());
    seam::Key(w, seam::kTab);
    focusAfterTabs.push_back(w.FocusItem());
    // Tab left the first group from 12 for 20, then skipped 21 for 30; Shift+Tab goes back to 20,
    // the checked one.
    seam::Key(w, seam::kBacktab, false, true);
    focusAfterTabs.push_back(w.FocusItem());
    w.SetFocusItem(30);
    seam::Key(w, seam::kSpace);  // Space presses the focused button
    w.End(0);
  });
  platform::DialogBox(*t, Window(), TESTPROC);
  EXPECT_EQ(checked, (std::vector<int>{0, 0, 1, 1, 0}));
  EXPECT_EQ(focusAfterTabs, (std::vector<int>{20, 30, 20}));
  // Only the last command is checked, so whatever the radio buttons sent before it does not
  // matter.
  EXPECT_EQ(Commands().back(), 30);
}

}  // namespace
