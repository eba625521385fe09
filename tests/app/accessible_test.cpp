// What a screen reader learns of the main window and the client dialogs:
// every control's role and name, and the info pane's changes as they happen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/test_seam.h"
#include "tests/store/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace seam = platform::seam;
using platform::Window;

struct Expected {
  int id;
  const char* role;
  const char* name;
};

void ExpectControls(Window w, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    const seam::AccessibleInfo info = seam::Accessible(w, e.id);
    EXPECT_EQ(info.role, e.role) << e.id;
    EXPECT_EQ(info.name, e.name) << e.id;
  }
}

class Accessible : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    platform::Application::Ensure();
    seam::Enable();
    store::ClientRecord c;
    store::SetText(c.Name, "Jo Smith");
    store::SetText(c.Company, "Smith & Sons");
    store::SetText(c.City, "Springfield");
    store_test::WriteFile(home.path() / "clients.db", store_test::ImageOf(c));
    main = app::CreateMainWindow();
    platform::ShowWindow(main);
  }
  void TearDown() override {
    main.Destroy();
    seam::ProcessEvents();
  }
  testsupport::TempDir home;
  Window main;
};

TEST_F(Accessible, TheMainWindowsPictureButtonsAndLabelsHaveTheirNames) {
  ExpectControls(main, {{0, "window", "Quorvane"},
                        {1001, "button", "Clients"},
                        {1002, "button", "Invoices"},
                        {1003, "button", "Reports"},
                        {1004, "button", "Setup"},
                        {2001, "label", "Clients"},
                        {2004, "label", "Setup"},
                        {1005, "button", "Exit"},
                        {1006, "button", "Help"}});
}

TEST_F(Accessible, ClientDialogsNameEveryControlAndAnnounceTheInfoPane) {
  seam::RecordAnnouncements();
  seam::OnDialog("EDITCLIENT", [](Window e) {
    ExpectControls(e, {{0, "dialog", "Edit Client"},
                       {100, "text", "Name"},
                       {101, "text", "Company"},
                       {104, "text", "City"},
                       {111, "text", "Notes"},
                       {110, "label", "Client Number 1"},
                       {924, "button", "OK"},
                       {912, "button", "Cancel"}});
    EXPECT_EQ(seam::Accessible(e, 100).value, "Jo Smith");
    seam::Click(e, 912);
  });
  std::vector<seam::Announcement> announced;
  seam::OnDialog("SELECTCLIENT", [&](Window d) {
    ExpectControls(d, {{101, "label", "<no selection>"},
                       {913, "button", "Dial phone..."},
                       {915, "button", "Copy address to Clipboard"},
                       {905, "button", "Close"},
                       {100, "list", ""}});
    seam::SelectItem(d, 100, 0);
    announced = seam::Announcements();
    EXPECT_EQ(seam::Accessible(d, 101).name.rfind("Jo Smith\nSmith & Sons\n", 0), 0u);
    seam::Click(d, 919);
    seam::Click(d, 905);
  });
  seam::Click(main, app::kClientsCommand);
  ASSERT_FALSE(announced.empty());
  EXPECT_EQ(announced.back().id, 101);
  EXPECT_EQ(announced.back().name.rfind("Jo Smith\n", 0), 0u);
  EXPECT_TRUE(seam::UnhandledDialogs().empty());
}

}  // namespace
