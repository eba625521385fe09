#pragma once
// The program started in a fresh Windows directory, with the Setup command
// and the client list's Dial at hand.
#include <gtest/gtest.h>

#include <string>

#include "platform/test_seam.h"
#include "platform/window.h"
#include "tests/support/temp_dir.h"

namespace setuptest {

class SetupDialogs : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The four data-file keys as start-up records them for this directory, so
  // that a settings file holding them stays byte for byte as written.
  std::string DataFileLines() const;
  // A settings file of section "Quorvane": the data-file keys, then `lines`.
  void WriteSettings(const std::string& lines);
  std::string Settings() const;
  std::string SettingsPath() const { return home.File("quorvan.ini"); }

  void StartProgram();
  // Presses Setup; `act` is the user in the settings dialog.
  void InSetup(platform::seam::DialogAction act);
  // One client with these telephone numbers, selected in the client list,
  // then Dial; `act` is the user in the dialing dialog.
  void InDial(const char* phone1, const char* phone2, platform::seam::DialogAction act);

  testsupport::TempDir home;
  platform::Window main;
};

}  // namespace setuptest
