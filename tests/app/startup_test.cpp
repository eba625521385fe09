// Start-up that cannot go on: a data home that cannot hold files, and data
// files that another running copy holds. Each start here stops with a stop
// box before any window; the copy it meets is the real program, run as a
// second process.
#include "app/startup.h"
#include "store/journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/test_seam.h"
#include "tests/support/private_mounts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"

namespace {

namespace fs = std::filesystem;
namespace seam = platform::seam;
using testsupport::ReadFile;
using testsupport::WaitFor;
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

// The real program, started as a second process with `home` as its data home.
class RunningCopy {
 public:
  // `home` is taken against `workingDirectory` when relative.
  explicit RunningCopy(const fs::path& home, const fs::path& workingDirectory = {}) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
      if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
      ::setenv("QUORVANE_HOME", home.c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::execl(QUORVANE_BINARY, QUORVANE_BINARY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~RunningCopy() { Kill(); }
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  bool Running() {
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = -1;
    return pid_ > 0;
  }
  // Sends it `signal` and waits for its end: its wait status.
  int EndWith(int signal) {
    int status = -1;
    if (pid_ <= 0) return status;
    ::kill(pid_, signal);
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  // Ends it as a crash would: nothing of its own runs on the way out.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// A copy has started once it has resolved its data files and written them
// into its settings.
bool Started(const fs::path& home) {
  return WaitFor([&] {
    return ReadFile((home / "quorvan.ini").string()).find("StandardChargesFile=") != std::string::npos;
  });
}

void WriteSettings(const fs::path& home, const std::string& lines) {
  fs::create_directories(home);
  WriteFile((home / "quorvan.ini").string(), "[Quorvane]\n" + lines);
}

// A data home on a full disk, its files there already: the start stops
// with a box saying so, and the books stay as they were.
TEST_F(Startup, AFullDiskStopsAndSaysWhy) {
  if (const std::string why = testsupport::PrivateMounts::WhyNot(); !why.empty()) {
    GTEST_SKIP() << "cannot mount file systems for this test (" << why << ")";
  }
  testsupport::PrivateMounts mounts;
  const fs::path full = dir.path() / "full";
  fs::create_directories(full);
  ASSERT_EQ(mounts.Mount("tmpfs", full, "tmpfs", 0, "size=256k"), "");
  const fs::path home = full / "quorvane";
  WriteSettings(home, "NoteLine=Thanks\n");
  for (const char* file : {"clients.db", "invoices.db", "charges.db", "scharges.db"}) WriteFile((home / file).string(), "");
  {
    std::FILE* filler = std::fopen((full / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  ::setenv("QUORVANE_HOME", home.c_str(), 1);
  ExpectStop("The folder " + home.string() + " cannot hold Quorvane's data.\n\nNo space left on device.");
  EXPECT_EQ(ReadFile((home / "quorvan.ini").string()), "[Quorvane]\nNoteLine=Thanks\n");
  EXPECT_FALSE(fs::exists(home / "quorvane.lock"));
  mounts.UnmountAll();
}

TEST_F(Startup, ADataFileInUseByAnotherCopyStops) {
  const fs::path office = dir.path() / "office";
  const fs::path shared = dir.path() / "shared";
  fs::create_directories(shared);
  WriteFile((shared / "clients.db").string(), "");
  WriteSettings(office, "ClientFile=" + (shared / "clients.db").string() + "\n");
  RunningCopy first(office);
  ASSERT_TRUE(Started(office));

  fs::create_symlink(shared / "clients.db", dir.path() / "link.db");
  struct Case {
    const char* what;
    std::string settings;
    std::string named;  // the data file as the message names it
  } cases[] = {
      {"the same path", "InvoiceFile=" + (shared / "clients.db").string(),
       (shared / "clients.db").string()},
      {"a path relative to the data home", "ChargeFile=../shared/clients.db",
       (shared / "clients.db").string()},
      {"through a link", "StandardChargesFile=" + (dir.path() / "link.db").string(),
       (dir.path() / "link.db").string()},
      {"a file of the first copy's own data home", "ClientFile=" + (office / "invoices.db").string(),
       (office / "invoices.db").string()},
  };
  const fs::path home = dir.path() / "home";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    WriteSettings(home, c.settings + "\n");
    ::setenv("QUORVANE_HOME", home.c_str(), 1);
    ExpectStop("The file " + c.named + " is in use by another copy of Quorvane.");
    EXPECT_EQ(ReadFile((home / "quorvan.ini").string()), "[Quorvane]\n" + c.settings + "\n")
        << "nothing recorded";
    EXPECT_FALSE(fs::exists(home / "scharges.db")) << "nothing created";
    EXPECT_TRUE(first.Running());
  }

  // Once the first copy is gone, even without tidying up, its files are free.
  first.Kill();
  RunningCopy second(home);
  EXPECT_TRUE(Started(home));
  EXPECT_TRUE(second.Running());
}

// A desktop logout sends SIGTERM (then SIGKILL); Ctrl+C in the terminal
// SIGINT, a closed terminal SIGHUP. Each ends the program as Exit does.
TEST_F(Startup, EachEndingSignalEndsTheProgramWithStatusZeroAndNoLockLeft) {
  const fs::path home = dir.path() / "home";
  const fs::path shared = dir.path() / "shared";
  fs::create_directories(shared);
  WriteSettings(home, "InvoiceFile=" + (shared / "invoices.db").string() + "\n");
  const fs::path locks[] = {home / "quorvane.lock", home / "clients.db.lock", home / "charges.db.lock",
                            shared / "invoices.db.lock", home / "scharges.db.lock"};
  for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(name);
    RunningCopy copy(home);
    // The settings are those of the run before; this one has started once
    // it holds its locks.
    ASSERT_TRUE(WaitFor([&] { return std::all_of(std::begin(locks), std::end(locks), [](const fs::path& l) { return fs::exists(l); }); }));
    const int status = copy.EndWith(signal);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    for (const fs::path& lock : locks) EXPECT_FALSE(fs::exists(lock)) << lock;
  }
}

// The window changes its working directory to the data home; a data home
// named relative to where the program started is still that one folder.
TEST_F(Startup, ARelativeDataHomeIsOneFolderForTheSettingsAndTheDataFiles) {
  const fs::path books = dir.path() / "books";
  RunningCopy copy("books", dir.path());
  ASSERT_TRUE(Started(books));
  EXPECT_EQ(copy.EndWith(SIGTERM), 0);
  const std::string settings = ReadFile((books / "quorvan.ini").string());
  for (const char* file : {"clients.db", "charges.db", "invoices.db", "scharges.db"}) {
    EXPECT_TRUE(fs::exists(books / file)) << file;
    EXPECT_NE(settings.find(std::string("=") + file + "\n"), std::string::npos) << file;
  }
  EXPECT_FALSE(fs::exists(books / "books"));

  // A command started from the same folder finds the same data home: its
  // backup holds the settings the window wrote.
  const std::string command = "cd '" + dir.path().string() + "' && QUORVANE_HOME=books " QUORVANE_BINARY " backup";
  std::string printed;
  if (std::FILE* p = ::popen(command.c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, p)) printed += line;
    EXPECT_EQ(::pclose(p), 0);
  }
  ASSERT_EQ(printed.rfind((books / "backups" / "backup-").string(), 0), 0u) << printed;
  EXPECT_EQ(ReadFile(printed.substr(0, printed.size() - 1) + "/quorvan.ini"), settings);
}

// Runs the window's start in this process until its message loop has run a
// little, then ends the loop as Exit does.
int StartAndExit() {
  platform::WindowClass cls;
  cls.name = "StartAndExit";
  cls.procedure = [](platform::Window, const platform::Message& m) {
    if (m.kind == platform::Msg::Timer) platform::PostQuit(0);
    return m.kind == platform::Msg::Timer;
  };
  platform::Window ender = platform::CreateMainWindow(cls, "", {100, 100});
  ender.SetTimer(1, 50);
  const int code = app::RunQuorvane();
  ender.Destroy();
  if (platform::Window main = app::MainWindow()) main.Destroy();
  seam::ProcessEvents();
  return code;
}

// Settings that cannot be read are said once; the program goes on with the
// defaults and leaves the file as it is (the data files' paths are not
// recorded in it).
TEST_F(Startup, SettingsThatCannotBeReadAreToldOnceAndTheRunGoesOn) {
  const fs::path home = dir.path() / "home";
  const fs::path ini = home / "quorvan.ini";
  ::setenv("QUORVANE_HOME", home.c_str(), 1);
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string problem;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0); }, "It is not a regular file"},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", ini); }, "It is not a regular file"},
      {"a read error", [&] { fs::create_symlink("/proc/self/mem", ini); }, "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    fs::create_directories(home);
    c.make();
    seam::Enable();
    EXPECT_EQ(StartAndExit(), 0);
    ASSERT_EQ(seam::ShownBoxes().size(), 1u);
    const platform::MessageBoxRequest& box = seam::ShownBoxes()[0].request;
    EXPECT_EQ(box.caption, "Quorvane");
    EXPECT_EQ(box.icon, platform::MbIcon::Exclamation);
    EXPECT_EQ(box.text, "The settings file " + ini.string() + " cannot be read.\n\n" + c.problem +
                            ".\n\nQuorvane goes on with the default settings and leaves the file as it is.");
    EXPECT_TRUE(fs::exists(home / "clients.db")) << "the run went on";
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(ini))) << "never replaced";
  }
}

// A change that a kill cut short is rolled back before the window reads
// the data files, and said once.
TEST_F(Startup, AChangeLeftUnfinishedIsRolledBackAndSaid) {
  const fs::path home = dir.path() / "home";
  fs::create_directories(home);
  ::setenv("QUORVANE_HOME", home.c_str(), 1);
  const std::string before(2300, 'b'), halfWritten = std::string(1000, 'n') + std::string(1300, 'b');
  WriteFile((home / "clients.db").string(), before);
  store::JournalContents change;
  change.files = {{(home / "clients.db").string(), before.size()}};
  const std::string after(2300, 'n');
  change.AddChanges(0, 0, std::span(reinterpret_cast<const std::uint8_t*>(before.data()), before.size()),
                    std::span(reinterpret_cast<const std::uint8_t*>(after.data()), after.size()));
  const std::string journal = fs::weakly_canonical(home).string() + "/clients.db.journal";
  ASSERT_TRUE(store::BeginJournal(journal, change, 0600).IsOk());
  WriteFile((home / "clients.db").string(), halfWritten);

  seam::Enable();
  EXPECT_EQ(StartAndExit(), 0);
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  const platform::MessageBoxRequest& box = seam::ShownBoxes()[0].request;
  EXPECT_EQ(box.icon, platform::MbIcon::Exclamation);
  EXPECT_EQ(box.text, "A change to the data files that did not finish was rolled back from its journal " + journal +
                          ": they are as they were before it began.");
  EXPECT_EQ(ReadFile((home / "clients.db").string()), before);
  EXPECT_FALSE(store::JournalPending(journal));
}

// A settings file its user made read-only is read, not rewritten: the
// data files' paths go unrecorded, and nothing is said.
TEST_F(Startup, AReadOnlySettingsFileIsReadAndLeftAsItIs) {
  const fs::path home = dir.path() / "home";
  const std::string settings = "[Quorvane]\nClientFile=books.db\nNoteLine=Thanks\n";
  WriteSettings(home, "ClientFile=books.db\nNoteLine=Thanks\n");
  ASSERT_EQ(::chmod((home / "quorvan.ini").c_str(), 0444), 0);
  ::setenv("QUORVANE_HOME", home.c_str(), 1);
  seam::Enable();
  EXPECT_EQ(StartAndExit(), 0);
  EXPECT_TRUE(seam::ShownBoxes().empty());
  EXPECT_TRUE(fs::exists(home / "books.db")) << "the key was read";
  EXPECT_EQ(ReadFile((home / "quorvan.ini").string()), settings);
}

// A data file that can be neither opened nor made (on a share not
// mounted, a folder by its name) stops the start with a box naming it,
// its key and why: never a window of empty lists.
TEST_F(Startup, ADataFileThatCanBeNeitherOpenedNorMadeStopsNamingIt) {
  const fs::path home = dir.path() / "home";
  const fs::path share = dir.path() / "share";
  const struct {
    const char* what;
    std::string settings;
    std::string file;
    const char* key;
    const char* reason;
  } cases[] = {
      {"a share not mounted", "ChargeFile=" + (share / "charges.db").string() + "\n", (share / "charges.db").string(),
       "ChargeFile", "No such file or directory"},
      {"a folder", "InvoiceFile=books\n", (home / "books").string(), "InvoiceFile", "It is a folder"},
  };
  fs::create_directories(home / "books");
  ::setenv("QUORVANE_HOME", home.c_str(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSettings(home, c.settings);
    ExpectStop("The data file " + c.file + " (" + c.key + " in " + (home / "quorvan.ini").string() +
               ") can be neither opened nor made: " + c.reason + ".");
    EXPECT_FALSE(app::MainWindow()) << "no window";
  }
  EXPECT_FALSE(fs::exists(share));
}

TEST_F(Startup, SettingsNamingOneFileForTwoDataFilesStopBeforeAnythingIsWritten) {
  const fs::path home = dir.path() / "home";
  const std::string settings = "[Quorvane]\nClientFile=books.db\nInvoiceFile=books.db\n";
  WriteSettings(home, "ClientFile=books.db\nInvoiceFile=books.db\n");
  ::setenv("QUORVANE_HOME", home.c_str(), 1);
  ExpectStop("The settings name one file for two data files: ClientFile and InvoiceFile are both " +
             (home / "books.db").string() + ". Give each data file a file of its own in " +
             (home / "quorvan.ini").string() + ".");
  EXPECT_EQ(ReadFile((home / "quorvan.ini").string()), settings) << "nothing recorded";
  EXPECT_FALSE(fs::exists(home / "books.db")) << "nothing created";
  EXPECT_FALSE(fs::exists(home / "charges.db")) << "nothing created";
}

}  // namespace
