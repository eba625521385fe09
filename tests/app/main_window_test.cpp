// The main window: its layout, its letter keys and its commands.
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/commands.h"
#include "app/splash.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "platform/test_seam.h"
#include "services/program_state.h"
#include "tests/support/temp_dir.h"

namespace {

namespace seam = platform::seam;
using platform::Window;

// Each test gets a new home directory and a main window started on it. The home has to be set
// before the window is created, since creation makes the data files there; pending events are then
// run so that a test begins with a window that is fully shown.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    platform::Application::Ensure();
    seam::Enable();
    main = app::CreateMainWindow();
    platform::ShowWindow(main);
    seam::ProcessEvents();
  }
  void TearDown() override {
    // Several tests close the window themselves, so it is destroyed here only if it still lives.
    // The help viewer is closed as well, or it would still be open in the next test.
    if (main.IsAlive()) main.Destroy();
    platform::CloseHelpViewer();
    seam::ProcessEvents();
  }
  testsupport::TempDir home;
  Window main;
};

TEST_F(MainWindowTest, StartsWithEmptyDataFilesAndTheirPathsRecorded) {
  for (const char* name : {"clients.db", "charges.db", "invoices.db", "scharges.db"}) {
    EXPECT_TRUE(std::filesystem::exists(home.File(name))) << name;
    EXPECT_EQ(std::filesystem::file_size(home.File(name)), 0u) << name;
  }
  // The window's books are the data home's files, whatever the current
  // folder; their journal is beside the client file.
  EXPECT_NE(std::filesystem::current_path(), home.path());
  const store::Books expected{home.File("clients.db"), home.File("invoices.db"), home.File("charges.db"),
                              home.File("scharges.db"),
                              std::filesystem::weakly_canonical(home.File("clients.db")).string() + ".journal"};
  EXPECT_EQ(store::FilesOf(services::WindowBooks), store::FilesOf(expected));
  EXPECT_EQ(services::WindowBooks.journalFile, expected.journalFile);
  std::string ini = testsupport::ReadFile(home.File("quorvan.ini"));
  // Relative to the data home, which may move with them.
  EXPECT_EQ(ini, "[Quorvane]\nClientFile=clients.db\nChargeFile=charges.db\nInvoiceFile=invoices.db\n"
                 "StandardChargesFile=scharges.db\n");
}

TEST_F(MainWindowTest, HasItsChildrenAtTheirPlaces) {
  platform::Rect outer = main.OuterRect();
  EXPECT_EQ(outer.Width(), 328);
  EXPECT_EQ(outer.Height(), 152);
  struct Child {
    int id;
    platform::Rect rect;
  } children[] = {
      {1001, {10, 10, 79, 79}},   {1002, {89, 10, 158, 79}},  {1003, {168, 10, 237, 79}},
      {1004, {247, 10, 316, 79}}, {2001, {10, 80, 79, 96}},   {2002, {89, 80, 158, 96}},
      {2003, {168, 80, 237, 96}}, {2004, {247, 80, 316, 96}}, {1005, {10, 103, 265, 125}},
      {1006, {265, 103, 315, 125}},
  };
  // The four buttons are 69 wide and start 79 apart, at 10, 89, 168 and 247; each label has its
  // button's left and right and starts one pixel below it.
  for (const Child& c : children) EXPECT_EQ(main.ItemRect(c.id), c.rect) << c.id;
  EXPECT_EQ(main.ItemText(2001, 20), "&Clients");
  EXPECT_EQ(main.ItemText(1005, 20), "E&xit");
}

TEST_F(MainWindowTest, ReleasingXClosesTheWindowWithOrWithoutAlt) {
  for (bool alt : {false, true}) {
    // The first round closes the window, so the round with Alt needs a new one.
    if (!main.IsAlive()) {
      main = app::CreateMainWindow();
      platform::ShowWindow(main);
    }
    ASSERT_TRUE(main.HasFocus());
    seam::KeyPress(main, 'X', alt);
    seam::ProcessEvents();
    EXPECT_TRUE(main.IsAlive()) << "a key fires on release, not press";
    seam::KeyRelease(main, 'X', alt);
    seam::ProcessEvents();
    seam::ProcessEvents();
    EXPECT_FALSE(main.IsAlive()) << "alt " << alt;
  }
}

TEST_F(MainWindowTest, HeldKeyRepeatsDoNothingUntilReleased) {
  seam::KeyPress(main, 'X');
  // A held key arrives as releases and presses marked as repeats. Such a release must not fire the
  // command, or holding X would close the window.
  seam::KeyRelease(main, 'X', false, /*autoRepeat=*/true);
  seam::KeyPress(main, 'X', false, true);
  seam::ProcessEvents();
  EXPECT_TRUE(main.IsAlive());
}

// A letter works while a picture button or Exit has the focus, as it does
// while the window itself has it; Exit and Help are reached by Tab.
TEST_F(MainWindowTest, LettersWorkWhileAButtonHasTheFocus) {
  main.SetFocusItem(1001);
  seam::Key(main, 'H');
  seam::ProcessEvents();
  EXPECT_TRUE(platform::HelpViewerOpen());
  platform::CloseHelpViewer();
  std::vector<int> tabbed;
  main.SetFocusItem(1004);
  for (int i = 0; i < 2; ++i) {
    seam::Key(main, seam::kTab);
    tabbed.push_back(main.FocusItem());
  }
  EXPECT_EQ(tabbed, (std::vector<int>{1005, 1006}));
  main.SetFocusItem(1005);
  seam::Key(main, 'X');
  seam::ProcessEvents();
  EXPECT_FALSE(main.IsAlive());
}

// The splash is a window a screen reader names: the program and its version.
TEST_F(MainWindowTest, TheSplashIsNamed) {
  const platform::Window splash = app::SplashWindow();
  ASSERT_TRUE(splash.IsAlive());
  const seam::AccessibleInfo info = seam::Accessible(splash, 0);
  EXPECT_EQ(info.name, "Quorvane");
  EXPECT_EQ(info.description.rfind("Version ", 0), 0u);
}

// The manual reads by keyboard as a document: a caret at its top that the
// arrows move, line by line; Tab reaches a link, said as a link, and
// Enter puts the caret at the start of the section it leads to.
TEST_F(MainWindowTest, TheHelpIsReadByItsCaretAndItsLinksAreSaid) {
  seam::ListenAsScreenReader();
  seam::Key(main, 'H');
  seam::ProcessEvents();
  ASSERT_TRUE(platform::HelpViewerOpen());
  const seam::AccessibleTextInfo top = seam::HelpText();
  seam::Keyboard(seam::kDown);
  const seam::AccessibleTextInfo down = seam::HelpText();
  seam::Keyboard(seam::kTab);
  const std::vector<std::string> saidOnTab = seam::Notifications();
  seam::Keyboard(seam::kReturn);
  seam::ProcessEvents();
  const seam::AccessibleTextInfo followed = seam::HelpText();
  const std::string saidOnEnter = seam::Notifications().empty() ? "" : seam::Notifications().back();
  platform::CloseHelpViewer();
  ASSERT_TRUE(top.readable);
  EXPECT_TRUE(top.readOnly);
  EXPECT_EQ(top.caret, 0);
  EXPECT_EQ(top.lineAtCaret.rfind("Quorvane Help", 0), 0u) << top.lineAtCaret;
  EXPECT_GT(down.caret, top.caret);
  EXPECT_NE(down.lineAtCaret, top.lineAtCaret);
  ASSERT_FALSE(saidOnTab.empty());
  EXPECT_EQ(saidOnTab.back(), "The main window link");
  // The caret left the contents for the section's heading, further down.
  EXPECT_EQ(followed.lineAtCaret.rfind("The main window", 0), 0u) << followed.lineAtCaret;
  EXPECT_GT(followed.caret, down.caret + 200);
  EXPECT_EQ(saidOnEnter, "The main window");  // the heading it reached
}

TEST_F(MainWindowTest, HelpOpensTheHelpFileByKeyAndByButton) {
  seam::Key(main, 'H');
  seam::ProcessEvents();
  EXPECT_TRUE(platform::HelpViewerOpen());
  // Compares the file name alone and leaves open the directory in which the program found it.
  EXPECT_EQ(std::filesystem::path(platform::HelpViewerSource()).filename(), "QUORVAN.HLP");
  // Closed in between, so that the second check proves the button and not the key before it.
  platform::CloseHelpViewer();
  seam::Click(main, 1006);
  EXPECT_TRUE(platform::HelpViewerOpen());
}

TEST_F(MainWindowTest, ExitButtonClosesTheWindowAndTheSplashWithIt) {
  // Shows that the splash was up to begin with; otherwise its absence at the end would prove
  // nothing.
  ASSERT_TRUE(app::SplashWindow().IsAlive());
  seam::Click(main, 1005);
  seam::ProcessEvents();
  EXPECT_FALSE(main.IsAlive());
  EXPECT_FALSE(app::SplashWindow().IsAlive());
}

TEST_F(MainWindowTest, SystemMenuCloseClosesTheWindow) {
  seam::SystemClose(main);
  // Checked without running events first: the window must be gone by the time the close call
  // returns.
  EXPECT_FALSE(main.IsAlive());
}

}  // namespace

namespace {

// The main window keeps its size: asked for maximised, as a decoration's
// button asks, it goes back to its fixed size; so does a dialog.
TEST_F(MainWindowTest, AskedForMaximisedItKeepsItsFixedSize) {
  const platform::Size size = seam::WindowSize(main);
  seam::Maximize(main);
  seam::ProcessEvents();
  EXPECT_FALSE(seam::Maximized(main));
  EXPECT_EQ(seam::WindowSize(main), size);

  bool dialogKept = false;
  seam::OnDialog("SELECTCLIENT", [&](Window dialog) {
    const platform::Size before = seam::WindowSize(dialog);
    seam::Maximize(dialog);
    seam::ProcessEvents();
    dialogKept = !seam::Maximized(dialog) && seam::WindowSize(dialog) == before;
    dialog.End(0);
  });
  app::OpenClients(main);
  EXPECT_TRUE(dialogKept);
}

}  // namespace
