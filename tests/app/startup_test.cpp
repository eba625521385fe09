// Start-up that cannot go on: a data home that cannot hold files. Each start
// here stops with a stop box before any window.
#include "app/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/application.h"
#include "platform/test_seam.h"
#include "tests/support/private_mounts.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace seam = platform::seam;
using testsupport::ReadFile;
using testsupport::WriteFile;

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    // A start that does not stop would run its main window for ever; the
    // alarm ends the test instead.
    ::alarm(60);
    platform::Application::Ensure();
    seam::Enable();
  }
  void TearDown() override {
    ::alarm(0);
    ::unsetenv("QUORVANE_HOME");
    ::unsetenv("XDG_DATA_HOME");
  }

  // Starts in-process and expects it to stop at once with exactly one stop
  // box saying `text`.
  void ExpectStop(const std::string& text) {
    seam::Enable();
    EXPECT_NE(app::RunQuorvane(), 0);
    ASSERT_EQ(seam::ShownBoxes().size(), 1u);
    const platform::MessageBoxRequest& box = seam::ShownBoxes()[0].request;
    EXPECT_EQ(box.caption, "Quorvane");
    EXPECT_EQ(box.icon, platform::MbIcon::Stop);
    EXPECT_EQ(box.buttons, platform::MbButtons::Ok);
    EXPECT_EQ(box.text, text);
    EXPECT_TRUE(seam::OpenedDialogs().empty());
  }

  testsupport::TempDir dir;
};

// How a data home is named: by $QUORVANE_HOME, or below $XDG_DATA_HOME.
struct Home {
  const char* what;
  const char* variable;
  std::string value;
  std::string folder;  // the data home they name
  std::string reason;
};

void Name(const Home& home) {
  ::unsetenv("QUORVANE_HOME");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv(home.variable, home.value.c_str(), 1);
}

std::string FolderMessage(const Home& home) {
  return "The folder " + home.folder + " cannot hold Quorvane's data.\n\n" + home.reason + ".";
}

TEST_F(Startup, ADataHomeThatCannotBeMadeStopsAndSaysWhy) {
  const std::string file = dir.File("a-file");
  WriteFile(file, "not a folder");
  const Home homes[] = {
      {"a file in the way", "QUORVANE_HOME", file, file, "Not a directory"},
      {"a parent that is a file", "QUORVANE_HOME", file + "/books", file + "/books",
       "Not a directory"},
      {"below XDG_DATA_HOME", "XDG_DATA_HOME", file + "/share", file + "/share/quorvane",
       "Not a directory"},
  };
  for (const Home& home : homes) {
    SCOPED_TRACE(home.what);
    Name(home);
    ExpectStop(FolderMessage(home));
  }
  EXPECT_EQ(ReadFile(file), "not a folder");
}

TEST_F(Startup, AReadOnlyDataHomeStopsAndSaysWhy) {
  if (const std::string why = testsupport::PrivateMounts::WhyNot(); !why.empty()) {
    GTEST_SKIP() << "cannot mount file systems for this test (" << why << ")";
  }
  testsupport::PrivateMounts mounts;
  const fs::path readOnly = dir.path() / "read-only";
  fs::create_directories(readOnly / "quorvane");
  ASSERT_EQ(mounts.MakeReadOnly(readOnly), "");
  const Home homes[] = {
      {"the data home itself", "QUORVANE_HOME", (readOnly / "quorvane").string(),
       (readOnly / "quorvane").string(), "Read-only file system"},
      {"a data home still to be made", "QUORVANE_HOME", (readOnly / "new").string(),
       (readOnly / "new").string(), "Read-only file system"},
      {"below XDG_DATA_HOME", "XDG_DATA_HOME", readOnly.string(), (readOnly / "quorvane").string(),
       "Read-only file system"},
  };
  for (const Home& home : homes) {
    SCOPED_TRACE(home.what);
    Name(home);
    ExpectStop(FolderMessage(home));
  }
  EXPECT_TRUE(fs::is_empty(readOnly / "quorvane"));
}

}  // namespace
