// A test that uses the program as a user does, from its main window, with
// the data files in a fresh data home. Header only: the test links the
// program's libraries and the store fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/test_seam.h"
#include "tests/store/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    platform::Application::Ensure();
    platform::seam::Enable();
  }
  void TearDown() override {
    if (main.IsAlive()) main.Destroy();
    platform::seam::ProcessEvents();
  }
  void Write(const char* file, const store_test::Bytes& bytes) { store_test::WriteFile(home.path() / file, bytes); }
  store_test::Bytes Read(const char* file) { return store_test::ReadFile(home.path() / file); }
  // Starts the program unless it runs, and presses the main window's
  // command; `act` is the user in the dialog `templateName` it opens.
  void Press(int command, const std::string& templateName, platform::seam::DialogAction act) {
    if (!main.IsAlive()) {
      main = app::CreateMainWindow();
      platform::ShowWindow(main);
    }
    platform::seam::OnDialog(templateName, std::move(act));
    platform::seam::Click(main, command);
  }

  TempDir home;
  platform::Window main;
};

}  // namespace testsupport
