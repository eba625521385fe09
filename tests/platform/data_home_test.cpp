// Where the data home is: one absolute folder, named by the environment
// once, at start, and never a shared temporary folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/profile.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears one variable for the test's length.
class Variable {
 public:
  Variable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Variable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class DataHome : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = fs::current_path();
    fs::current_path(dir.path());
  }
  void TearDown() override { fs::current_path(start_); }
  testsupport::TempDir dir;

 private:
  fs::path start_;
};

std::string PasswordHome() {
  const passwd* pw = ::getpwuid(::geteuid());
  return pw ? pw->pw_dir : "";
}

TEST_F(DataHome, IsNamedByTheFirstVariableThatCounts) {
  const std::string base = dir.path().string();
  const std::string fromPasswd = PasswordHome() + "/.local/share/quorvane";
  struct Case {
    const char* what;
    std::optional<std::string> quorvaneHome, xdgDataHome, home;
    std::string folder;
  } cases[] = {
      {"QUORVANE_HOME", base + "/books", base + "/xdg", base + "/me", base + "/books"},
      {"an absolute XDG_DATA_HOME", std::nullopt, base + "/xdg", base + "/me", base + "/xdg/quorvane"},
      {"a relative XDG_DATA_HOME is ignored", std::nullopt, "xdg", base + "/me", base + "/me/.local/share/quorvane"},
      {"an empty XDG_DATA_HOME is ignored", std::nullopt, "", base + "/me", base + "/me/.local/share/quorvane"},
      {"HOME", std::nullopt, std::nullopt, base + "/me", base + "/me/.local/share/quorvane"},
      {"HOME unset: the password database", std::nullopt, std::nullopt, std::nullopt, fromPasswd},
      {"HOME empty: the password database", std::nullopt, std::nullopt, "", fromPasswd},
      {"HOME relative: the password database", std::nullopt, std::nullopt, "me", fromPasswd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Variable a("QUORVANE_HOME", c.quorvaneHome), b("XDG_DATA_HOME", c.xdgDataHome), h("HOME", c.home);
    EXPECT_EQ(platform::WindowsDirectoryPath(), c.folder);
    EXPECT_NE(platform::WindowsDirectoryPath(), "/tmp/quorvane") << "never a shared temporary folder";
  }
}

// Start-up changes the working directory to the data home; a relative name
// made absolute once, at start, still names the same folder after that, for
// the settings file as for the data files.
TEST_F(DataHome, ARelativeQuorvaneHomeIsTakenAgainstTheWorkingDirectoryAtStart) {
  Variable home("QUORVANE_HOME", std::string("books"));
  platform::SettleWindowsDirectory();
  const std::string books = (dir.path() / "books").string();
  EXPECT_EQ(std::getenv("QUORVANE_HOME"), books);
  EXPECT_EQ(platform::CheckWindowsDirectory().path, books);
  fs::current_path(books);
  EXPECT_EQ(platform::WindowsDirectory(), books);
  EXPECT_EQ(platform::ProfilePath("quorvan.ini"), books + "/quorvan.ini");
  EXPECT_FALSE(fs::exists(dir.path() / "books" / "books"));

  // An absolute name is left as it is.
  Variable absolute("QUORVANE_HOME", dir.path().string() + "/a/../b");
  platform::SettleWindowsDirectory();
  EXPECT_EQ(std::getenv("QUORVANE_HOME"), dir.path().string() + "/a/../b");
  EXPECT_EQ(platform::WindowsDirectoryPath(), dir.path().string() + "/b");
}

}  // namespace
