/*
 * Checks how data file settings are turned into files on disk and recorded again, using temporary
 * folders as the data home. Each test prepares files or a quorvan.ini, points QUORVANE_HOME at the
 * folder, calls the app functions, then reads back both the disk and the stored setting. The rule
 * running through the first tests is that a path inside the data home is recorded relative to it
 * and one outside stays absolute. The last test covers two keys that lead to one file.
 */
#include "app/data_file_setup.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "services/settings.h"
#include "tests/support/temp_dir.h"

namespace {

using services::Setting;
using testsupport::ReadFile;
using testsupport::WriteFile;

// The data home is not the current folder: relative paths are taken
// against the data home all the same.
class ResolveDataFileTest : public ::testing::Test {
 protected:
  // ReadText is given no folder, while ResolveDataFile gets the home as an argument, so the
  // variable and the argument must name the same place.
  void SetUp() override { ::setenv("QUORVANE_HOME", home.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("QUORVANE_HOME"); }
  std::string Key(Setting s) { return services::ReadText(s); }
  // Drops the returned message; tests that check the message call app::ResolveDataFile directly.
  void ResolveDataFile(const std::string& path, Setting key) { app::ResolveDataFile(path, key, home.path().string()); }
  // GoogleTest builds a new fixture object for each test, so no file or setting carries over from
  // one test to the next.
  testsupport::TempDir home;
};

TEST_F(ResolveDataFileTest, RelativeExistingFileIsLeftAloneAndRecordedRelativeToTheDataHome) {
  WriteFile(home.File("Data.DB"), "keep me");
  ResolveDataFile("Data.DB", Setting::ClientFile);
  EXPECT_EQ(ReadFile(home.File("Data.DB")), "keep me");
  // Its own case: upper-casing would name another file here.
  EXPECT_EQ(Key(Setting::ClientFile), "Data.DB");
}

TEST_F(ResolveDataFileTest, RelativeMissingFileIsCreatedEmptyInTheWindowsDirectory) {
  ResolveDataFile("clients.db", Setting::ClientFile);
  EXPECT_TRUE(std::filesystem::exists(home.File("clients.db")));
  EXPECT_EQ(std::filesystem::file_size(home.File("clients.db")), 0u);
  EXPECT_EQ(Key(Setting::ClientFile), "clients.db");
}

TEST_F(ResolveDataFileTest, AbsoluteMissingFileInAnExistingDirectoryIsCreatedThere) {
  testsupport::TempDir books;
  std::string path = books.File("Books.db");
  ResolveDataFile(path, Setting::InvoiceFile);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(Key(Setting::InvoiceFile), path);
}

TEST_F(ResolveDataFileTest, UncreatablePathIsToldAndStillRecorded) {
  testsupport::TempDir elsewhere;
  // The order matters: the path outside the home comes last, so it is the one the key holds after
  // the loop.
  for (const std::string& path : {home.File("no/such/dir/charges.db"), elsewhere.File("no/such/dir/charges.db")}) {
    EXPECT_EQ(app::ResolveDataFile(path, Setting::ChargeFile, home.path().string()), "No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  EXPECT_EQ(Key(Setting::ChargeFile), elsewhere.File("no/such/dir/charges.db")) << "absolute, away from the data home";
  ResolveDataFile(home.File("no/such/dir/charges.db"), Setting::ChargeFile);
  EXPECT_EQ(Key(Setting::ChargeFile), "no/such/dir/charges.db") << "in the data home, relative to it";
}

TEST_F(ResolveDataFileTest, ExistingFileThatCannotBeOpenedIsNeverCreatedAnew) {
  // A socket exists but cannot be opened as a file, even by root.
  std::string path = home.File("scharges.db");
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Strictly less, so that at least one zero byte of the cleared sun_path remains after the name;
  // string::copy adds no terminator itself.
  ASSERT_LT(path.size(), sizeof(addr.sun_path));
  path.copy(addr.sun_path, path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ResolveDataFile("scharges.db", Setting::StandardChargesFile);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  ::close(fd);
}

// Runs `run` in a child process and says whether it ended by itself; one
// that blocks for ever is ended by an alarm instead.
bool EndsByItself(const std::function<void()>& run) {
  // A child is needed because a blocked open cannot be given up from within the same thread
  // without a signal. What the child changes in memory is lost to the parent, so later checks see
  // only what reached the disk.
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(10);
    run();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // An alarm that goes off kills the child by SIGALRM, so WIFEXITED is false and the result is
  // false; a run that returns reaches _exit(0) and gives true.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ResolveDataFileTest, AFifoIsNotWaitedOnNorReplaced) {
  const std::string path = home.File("clients.db");
  // Nothing ever opens the other end, so a plain blocking open for reading would wait without end.
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  EXPECT_TRUE(EndsByItself([this] { ResolveDataFile("clients.db", Setting::ClientFile); }));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "not replaced by a file";
  EXPECT_EQ(Key(Setting::ClientFile), "clients.db");
}

TEST_F(ResolveDataFileTest, DirectoryPathDoesNotCrash) {
  std::filesystem::create_directory(home.File("adir"));
  ResolveDataFile("adir", Setting::ClientFile);
  EXPECT_TRUE(std::filesystem::is_directory(home.File("adir")));
  EXPECT_EQ(Key(Setting::ClientFile), "adir");
  // The wrapper hides the message, hence the second, direct call. The folder is still recorded as
  // the setting although it cannot serve as a file.
  EXPECT_EQ(app::ResolveDataFile("adir", Setting::ClientFile, home.path().string()), "It is a folder");
}

TEST_F(ResolveDataFileTest, APathTooLongToReadBackWholeIsNotRecorded) {
  std::string deep = home.File(std::string(60, 'd') + "/" + std::string(60, 'e'));
  std::filesystem::create_directories(deep);
  // 60 + 1 + 60 + 11 = 132 characters; the home folder's own path comes on top of that in the
  // absolute form.
  std::string relative = std::string(60, 'd') + "/" + std::string(60, 'e') + "/clients.db";
  testsupport::WriteFile(home.File(relative), "books");
  // The key holds the relative path before the call, so the check below shows that the call leaves
  // that value standing.
  services::WriteText(Setting::ClientFile, relative);
  ResolveDataFile(relative, Setting::ClientFile);
  ASSERT_GT(home.File(relative).size(), 143u);
  EXPECT_EQ(Key(Setting::ClientFile), relative);  // still names the file from the data home
  EXPECT_EQ(ReadFile(home.File(relative)), "books");
}

TEST_F(ResolveDataFileTest, DotsInARelativePathAreExpanded) {
  // The folder has to exist, since the system looks up "sub" before it follows "..".
  std::filesystem::create_directory(home.File("sub"));
  WriteFile(home.File("x.db"), "");
  ResolveDataFile("sub/../x.db", Setting::ClientFile);
  EXPECT_EQ(Key(Setting::ClientFile), "x.db");
}

// A data home moved or copied as a whole uses its own files: what start-up
// recorded names them relative to it. A file kept outside the data home
// stays where its absolute path says.
TEST(DataHomeMoved, ItsDataFilesMoveWithItAndFilesOutsideItStay) {
  testsupport::TempDir dir;
  const std::string home = dir.File("home"), moved = dir.File("moved"), shared = dir.File("shared");
  std::filesystem::create_directories(home + "/books");
  std::filesystem::create_directories(shared);
  // One path inside the home and one outside, both absolute, with the other two keys left out, so
  // that a single run shows rewriting, keeping and filling in.
  WriteFile(home + "/quorvan.ini", "[Quorvane]\nInvoiceFile=" + home + "/books/invoices.db\nChargeFile=" + shared +
                                       "/charges.db\n");
  ::setenv("QUORVANE_HOME", home.c_str(), 1);
  EXPECT_EQ(app::ResolveDataFiles(home), "");
  // The whole text is compared: InvoiceFile loses the home prefix, ChargeFile stays as it was, and
  // the missing keys are appended with their default names.
  EXPECT_EQ(ReadFile(home + "/quorvan.ini"), "[Quorvane]\nInvoiceFile=books/invoices.db\nChargeFile=" + shared +
                                                  "/charges.db\nClientFile=clients.db\nStandardChargesFile=scharges.db\n");
  // Both names lie in one temporary folder, as a rename cannot cross file systems.
  std::filesystem::rename(home, moved);
  ::setenv("QUORVANE_HOME", moved.c_str(), 1);
  // BooksOfHome gives full paths again: the recorded books/invoices.db becomes moved +
  // "/books/invoices.db".
  const store::Books books = app::BooksOfHome(moved);
  EXPECT_EQ(books.clientFile, moved + "/clients.db");
  EXPECT_EQ(books.invoiceFile, moved + "/books/invoices.db");
  EXPECT_EQ(books.chargeFile, shared + "/charges.db");
  EXPECT_EQ(books.standardChargesFile, moved + "/scharges.db");
  EXPECT_EQ(app::ResolveDataFiles(moved), "");
  EXPECT_FALSE(std::filesystem::exists(home)) << "nothing made at the old place";

  // A data file that can be neither opened nor made is named with its key.
  std::filesystem::remove_all(shared);
  // Only ChargeFile lies in the removed folder, so the other three still open and the message is
  // about this key alone.
  EXPECT_EQ(app::ResolveDataFiles(moved), "The data file " + shared + "/charges.db (ChargeFile in " + moved +
                                              "/quorvan.ini) can be neither opened nor made: No such file or directory.");
  ::unsetenv("QUORVANE_HOME");
}

// Settings that name one file under two keys, however they name it, are
// found; files of their own are not, even with one name in two folders.
TEST(DataFileClash, TwoKeysNamingOneFileAreFoundHoweverTheyNameIt) {
  testsupport::TempDir dir;
  const std::string home = dir.File("home");
  std::filesystem::create_directories(home + "/sub");
  std::filesystem::create_directories(dir.File("other"));
  // Must exist before the hard link is made. charges.db and scharges.db are left unmade on
  // purpose, so clashes over them have to be found from paths alone.
  WriteFile(home + "/clients.db", "");
  WriteFile(dir.File("other/clients.db"), "");
  std::filesystem::create_symlink(home + "/clients.db", dir.File("link.db"));
  // Both names are equally real, so resolving links in the path cannot reveal this clash; only the
  // file's identity can.
  std::filesystem::create_hard_link(home + "/clients.db", dir.File("hard.db"));
  std::filesystem::create_directory_symlink(home, dir.File("homelink"));
  struct Case {
    const char* what;
    std::string settings;
    // The pair has a fixed order, whichever key the settings name: "InvoiceFile=clients.db" sets
    // only InvoiceFile, yet ClientFile is expected first.
    std::optional<std::pair<Setting, Setting>> clash;
    std::string file;
  } cases[] = {
      {"the defaults", "", std::nullopt, ""},
      {"one name in two folders", "InvoiceFile=" + dir.File("other/clients.db"), std::nullopt, ""},
      {"a key naming another key's default", "InvoiceFile=clients.db",
       std::pair{Setting::ClientFile, Setting::InvoiceFile}, home + "/clients.db"},
      {"a relative and an absolute path", "ChargeFile=" + home + "/scharges.db",
       std::pair{Setting::ChargeFile, Setting::StandardChargesFile}, home + "/scharges.db"},
      {"dots", "StandardChargesFile=sub/../charges.db", std::pair{Setting::ChargeFile, Setting::StandardChargesFile},
       home + "/charges.db"},
      {"a symbolic link", "InvoiceFile=" + dir.File("link.db"), std::pair{Setting::ClientFile, Setting::InvoiceFile},
       home + "/clients.db"},
      {"a hard link", "StandardChargesFile=" + dir.File("hard.db"),
       std::pair{Setting::ClientFile, Setting::StandardChargesFile}, home + "/clients.db"},
      {"a file not yet made, through a linked folder", "InvoiceFile=" + dir.File("homelink/charges.db"),
       std::pair{Setting::ChargeFile, Setting::InvoiceFile}, home + "/charges.db"},
  };
  ::setenv("QUORVANE_HOME", home.c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Overwrites the whole file, so each case starts from the defaults plus its one line.
    WriteFile(home + "/quorvan.ini", "[Quorvane]\n" + c.settings + "\n");
    const std::optional<app::DataFileClash> found = app::FindDataFileClash(home);
    // An ASSERT, because the lines below read c.clash, which is empty in the cases without a
    // clash.
    ASSERT_EQ(found.has_value(), c.clash.has_value());
    if (!found) continue;
    EXPECT_EQ(found->first, c.clash->first);
    EXPECT_EQ(found->second, c.clash->second);
    // The file is expected under its path in the home even if a key reached it by a link: link.db
    // is reported as clients.db.
    EXPECT_EQ(found->file, c.file);
  }
  // Several cases name charges.db, so its absence shows that the search only looks.
  EXPECT_FALSE(std::filesystem::exists(home + "/charges.db")) << "nothing made";
  const app::DataFileClash clash{Setting::ClientFile, Setting::InvoiceFile, home + "/clients.db"};
  // The function is handed no home, yet its message has to name this home's quorvan.ini, so the
  // variable is unset only afterwards.
  EXPECT_EQ(app::DataFileClashMessage(clash),
            "The settings name one file for two data files: ClientFile and InvoiceFile are both " + home +
                "/clients.db. Give each data file a file of its own in " + home + "/quorvan.ini.");
  ::unsetenv("QUORVANE_HOME");
}

}  // namespace
