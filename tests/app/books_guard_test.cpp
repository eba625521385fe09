// What a command may do to the books, tried as a careless user and as a
// hostile tester would: the real program in a data home of its own. An
// output never lands on the books' own files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/store/store_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"

namespace {

namespace fs = std::filesystem;
using namespace store_test;
using app_test::Outcome;
using app_test::Quorvane;

// Every file, folder and link below `dir`, with the bytes and permission
// bits of each.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const auto mode = std::to_string(static_cast<int>(e.symlink_status().permissions()));
    files[e.path().string()] = e.is_symlink()        ? "link to " + fs::read_symlink(e.path()).string()
                               : e.is_regular_file() ? mode + ":" + testsupport::ReadFile(e.path().string())
                                                     : mode + "/";
  }
  return files;
}

// The books' own files in `home`, with their bytes: the data files, their
// locks, the settings and the data home's lock.
std::map<std::string, std::string> BooksFiles(const fs::path& home) {
  std::map<std::string, std::string> files;
  for (const char* name : {"clients.db", "invoices.db", "charges.db", "scharges.db", "quorvan.ini", "quorvane.lock"})
    for (const std::string& file : {std::string(name), std::string(name) + ".lock"})
      if (fs::exists(home / file)) files[file] = testsupport::ReadFile((home / file).string());
  return files;
}

// One client with one invoice of one line: invoice @1.
void WriteBooks(const fs::path& home) {
  WriteFile(home / "clients.db", ClientBytes("Jo", "Acme"));
  WriteFile(home / "invoices.db", InvoiceBytes(0, "7"));
  WriteFile(home / "charges.db", ChargeBytes(0, 0, "Consulting", 12.5f));
  WriteFile(home / "scharges.db", {});
}

class BooksGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    home = dir.path() / "home";
    work = dir.path() / "work";
    fs::create_directories(home);
    fs::create_directories(work);
    WriteBooks(home);
  }
  // Runs `args` in the working folder `cwd`.
  Outcome Run(std::vector<std::string> args, const fs::path& cwd) {
    return Quorvane(home.string(), std::move(args), {cwd.string(), ""});
  }
  testsupport::TempDir dir;
  fs::path home, work;
};

struct Refused {
  std::vector<std::string> args;  // run in the data home
  std::string message;            // after "quorvane: "
};

// export, export-clients, print --pdf and backup DIR refuse every name
// that reaches a data file, the settings file or a lock: by its own name,
// by dots, through a linked folder, by a symbolic or a hard link. Nothing
// is written, not even a temporary file beside it.
TEST_F(BooksGuard, NoOutputReplacesADataFileTheSettingsOrALock) {
  testsupport::WriteFile((home / "quorvan.ini").string(), "[Quorvane]\nCompanyLine1=Us\n");
  fs::create_directory_symlink(home, work / "homelink");
  fs::create_symlink(home / "clients.db", work / "link.csv");
  fs::create_hard_link(home / "invoices.db", work / "hard.txt");
  const std::string h = home.string() + "/", w = work.string() + "/";
  const std::string overwrite = ": an output there would overwrite it, so nothing was written.\n";
  const std::vector<Refused> lines{
      {{"export-clients", "clients.db"}, "clients.db is the client file" + overwrite},
      {{"export-clients", "--vcard", h + "clients.db"}, h + "clients.db is the client file" + overwrite},
      {{"export", "@1", "invoices.db"}, "invoices.db is the invoice file" + overwrite},
      {{"print", "@1", "--pdf", "charges.db"}, "charges.db is the charge file" + overwrite},
      {{"export", "@1", "sub/../scharges.db"}, "sub/../scharges.db is the standard-charge file" + overwrite},
      {{"export-clients", "quorvan.ini"}, "quorvan.ini is the settings file" + overwrite},
      {{"export", "@1", "quorvane.lock"}, "quorvane.lock is the lock of the data home" + overwrite},
      {{"print", "@1", "--pdf", "clients.db.lock"}, "clients.db.lock is the lock of the client file" + overwrite},
      {{"export", "@1", "clients.db.journal"}, "clients.db.journal is the journal" + overwrite},
      {{"export-clients", w + "link.csv"}, w + "link.csv is the client file " + h + "clients.db" + overwrite},
      {{"export", "@1", w + "hard.txt"}, w + "hard.txt is the invoice file " + h + "invoices.db" + overwrite},
      {{"print", "@1", "--pdf", w + "homelink/charges.db"},
       w + "homelink/charges.db is the charge file " + h + "charges.db" + overwrite},
      {{"backup", "clients.db"}, "clients.db is the client file" + overwrite},
  };
  for (const Refused& line : lines) {
    SCOPED_TRACE(line.args[0] + " " + line.args.back());
    const auto before = Snapshot(dir.path());
    const Outcome run = Run(line.args, home);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorvane: " + line.message);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Snapshot(dir.path()), before) << "nothing written";
  }
  // The same names elsewhere are outputs like any other.
  ASSERT_EQ(Run({"export", "@1", "invoices.db"}, work).status, 0);
  EXPECT_TRUE(fs::exists(work / "invoices.db"));
}

// While the window runs, its locks are files: they are refused by what
// they are, as the data files are.
TEST_F(BooksGuard, NoOutputReplacesTheLocksOfARunningWindow) {
  const app_test::RunningProgram window(home.string());
  // Up once it has written the last data file's key.
  ASSERT_TRUE(testsupport::WaitFor([&] {
    return testsupport::ReadFile((home / "quorvan.ini").string()).find("StandardChargesFile=") != std::string::npos;
  }));
  ASSERT_TRUE(fs::exists(home / "quorvane.lock"));
  fs::create_symlink(home / "quorvane.lock", work / "held.txt");
  const std::string overwrite = ": an output there would overwrite it, so nothing was written.\n";
  const std::vector<Refused> lines{
      {{"export", "@1", "quorvane.lock"}, "quorvane.lock is the lock of the data home" + overwrite},
      {{"export-clients", "invoices.db.lock"}, "invoices.db.lock is the lock of the invoice file" + overwrite},
      {{"export", "@1", (work / "held.txt").string()},
       (work / "held.txt").string() + " is the lock of the data home " + (home / "quorvane.lock").string() + overwrite},
  };
  for (const Refused& line : lines) {
    SCOPED_TRACE(line.args.back());
    // The running window's own files besides the books come and go as it likes.
    const auto before = BooksFiles(home), elsewhere = Snapshot(work);
    const Outcome run = Run(line.args, home);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorvane: " + line.message);
    EXPECT_EQ(BooksFiles(home), before) << "nothing written";
    EXPECT_EQ(Snapshot(work), elsewhere);
    for (const auto& e : fs::directory_iterator(home))
      EXPECT_FALSE(e.path().filename().string().starts_with('.')) << "no temporary file: " << e.path();
  }
}

// The one folder `backups` of the data home holds, or empty.
std::vector<fs::path> Folders(const fs::path& dir) {
  std::vector<fs::path> folders;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) folders.push_back(e.path());
  std::sort(folders.begin(), folders.end());
  return folders;
}

struct Unbackable {
  const char* what;
  std::function<void(const fs::path& home)> make;
  std::string file;    // below the data home
  std::string reason;  // why it cannot be copied
};

// A backup holds every data file, or it fails naming the one it could not
// copy and why, and leaves no folder: never a backup that says it succeeded
// without one.
TEST_F(BooksGuard, ABackupHoldsEveryDataFileOrFailsNamingTheOneItCannotCopy) {
  const Unbackable cases[] = {
      {"a client file on a share not mounted",
       [](const fs::path& h) { testsupport::WriteFile((h / "quorvan.ini").string(), "[Quorvane]\nClientFile=share/clients.db\n"); },
       "share/clients.db", "It is not there"},
      {"a dangling link", [](const fs::path& h) { fs::remove(h / "clients.db"); fs::create_symlink(h / "gone.db", h / "clients.db"); },
       "clients.db", "It is not there"},
      {"a FIFO", [](const fs::path& h) { fs::remove(h / "invoices.db"); ::mkfifo((h / "invoices.db").c_str(), 0600); },
       "invoices.db", "It is not a regular file"},
      {"a folder", [](const fs::path& h) { fs::remove(h / "charges.db"); fs::create_directory(h / "charges.db"); },
       "charges.db", "It is a folder"},
      {"a link loop",
       [](const fs::path& h) {
         fs::remove(h / "scharges.db");
         fs::create_symlink(h / "loop.db", h / "scharges.db");
         fs::create_symlink(h / "scharges.db", h / "loop.db");
       },
       "scharges.db", "Too many levels of symbolic links"},
  };
  for (const Unbackable& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    fs::create_directories(home);
    WriteBooks(home);
    c.make(home);
    const auto before = Snapshot(dir.path());
    const Outcome run = Run({"backup"}, work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorvane: no backup was made: " + (home / c.file).string() + ": " + c.reason + ".\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Snapshot(dir.path()), before) << "no backup folder, whole or partial";
  }

  // Whole books: the four files and the settings, byte for byte.
  fs::remove_all(home);
  fs::create_directories(home);
  WriteBooks(home);
  testsupport::WriteFile((home / "quorvan.ini").string(), "[Quorvane]\nCompanyLine1=Us\n");
  const Outcome made = Run({"backup"}, work);
  ASSERT_EQ(made.status, 0) << made.err;
  const std::vector<fs::path> backups = Folders(home / "backups");
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(made.out, backups[0].string() + "\n");
  std::vector<std::string> names;
  for (const fs::path& f : Folders(backups[0])) names.push_back(f.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"charges.db", "clients.db", "invoices.db", "quorvan.ini", "scharges.db"}));
  for (const std::string& name : names)
    EXPECT_EQ(testsupport::ReadFile((backups[0] / name).string()), testsupport::ReadFile((home / name).string())) << name;
}

struct Unreadable {
  const char* what;
  std::function<void(const std::string& ini)> make;
  std::string reason;
};

// Settings that name books in books/ and cannot be read: every command
// that writes refuses, naming the file and why, and writes nothing (not
// into the books, not into the default files); every command that reads
// says so once and goes on with the defaults; check counts it a finding.
TEST_F(BooksGuard, SettingsThatCannotBeReadStopWritersAndAreToldByReaders) {
  std::vector<Unreadable> cases{
      {"larger than 1 MiB",
       [](const std::string& ini) { testsupport::WriteFile(ini, "[Quorvane]\nClientFile=books/clients.db\n;" + std::string(1 << 20, 'x')); },
       "It is larger than 1 MiB"},
      {"a FIFO", [](const std::string& ini) { ::mkfifo(ini.c_str(), 0600); }, "It is not a regular file"},
      {"a folder", [](const std::string& ini) { fs::create_directory(ini); }, "It is not a regular file"},
      {"a link loop",
       [](const std::string& ini) {
         fs::create_symlink(ini + ".b", ini);
         fs::create_symlink(ini, ini + ".b");
       },
       "Too many levels of symbolic links"},
  };
  if (::geteuid() != 0)  // root reads a file of mode 000 all the same
    cases.push_back({"mode 000",
                     [](const std::string& ini) {
                       testsupport::WriteFile(ini, "[Quorvane]\nClientFile=books/clients.db\n");
                       ::chmod(ini.c_str(), 0);
                     },
                     "Permission denied"});
  const std::string ini = (home / "quorvan.ini").string();
  WriteFile(work / "one.csv", Bytes{'N', 'a', 'm', 'e', '\n', 'C', 'y', '\n'});
  for (const Unreadable& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    fs::create_directories(home / "books");
    WriteBooks(home / "books");
    WriteBooks(home);  // the default files, which are not the books
    c.make(ini);
    const std::string cannot = "quorvane: the settings file " + ini + " cannot be read: " + c.reason;
    for (const std::vector<std::string>& writer :
         std::vector<std::vector<std::string>>{{"import-clients", (work / "one.csv").string()}, {"check", "--repair"}, {"backup"}}) {
      SCOPED_TRACE(writer[0]);
      const auto before = Snapshot(dir.path());
      const Outcome run = Run(writer, work);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, cannot + ". Without it the data files it names are not known, so nothing was done; mend it or "
                                  "move it away.\n");
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(Snapshot(dir.path()), before) << "nothing written";
    }
    const std::string warning = cannot + "; going on with the default settings.\n";
    const Outcome exported = Run({"export-clients", (work / "out.csv").string()}, work);
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.err, warning);
    EXPECT_NE(testsupport::ReadFile((work / "out.csv").string()).find("Acme"), std::string::npos) << "the default client file";
    const Outcome check = Run({"check"}, work);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, warning);
    EXPECT_NE(check.out.find(ini + ": cannot be read: " + c.reason + "; the default settings and data files were checked.\n"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("Problems found: 1."), std::string::npos) << check.out;
  }
}

// Commands that only read make nothing: a data home that is not there, or
// a data file it lacks, is an error naming it. An import makes the data
// home, for its owner alone, but never the folders above it.
TEST_F(BooksGuard, CommandsThatReadMakeNothingAndAnImportMakesOnlyTheDataHome) {
  const fs::path nowhere = dir.path() / "nx" / "a" / "qv";
  const std::vector<std::vector<std::string>> readers{
      {"check"}, {"report", "--from", "00/00/00", "--to", "99/99/99"}, {"export", "@1", (work / "x.txt").string()},
      {"export-clients", (work / "x.csv").string()}, {"print", "@1", "--pdf", (work / "x.pdf").string()}, {"backup"},
      {"check", "--repair"}};
  for (const auto& line : readers) {
    SCOPED_TRACE(line[0]);
    const auto before = Snapshot(dir.path());
    const Outcome run = Quorvane(nowhere.string(), line, {work.string(), ""});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quorvane: the data home " + nowhere.string() +
                           " is not there (Quorvane makes it at its first start, and so does an import).\n");
    EXPECT_EQ(Snapshot(dir.path()), before) << "nothing made";
  }
  fs::remove(home / "invoices.db");
  for (const auto& line : std::vector<std::vector<std::string>>{
           {"report", "--from", "00/00/00", "--to", "99/99/99"}, {"export", "@1", "x.txt"}, {"print", "@1", "--pdf", "x.pdf"}}) {
    SCOPED_TRACE(line[0]);
    const auto before = Snapshot(dir.path());
    const Outcome run = Run(line, work);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quorvane: the invoice file " + (home / "invoices.db").string() +
                           " cannot be read: No such file or directory.\n");
    EXPECT_EQ(Snapshot(dir.path()), before) << "nothing made";
  }

  WriteFile(work / "one.csv", Bytes{'N', 'a', 'm', 'e', '\n', 'C', 'y', '\n'});
  const auto before = Snapshot(dir.path());
  const Outcome deep = Quorvane(nowhere.string(), {"import-clients", (work / "one.csv").string()});
  EXPECT_EQ(deep.status, 2);
  EXPECT_EQ(deep.err, "quorvane: the folder " + nowhere.string() + " cannot hold Quorvane's data: No such file or directory.\n");
  EXPECT_EQ(Snapshot(dir.path()), before) << "no folder above the data home is made";
  fs::create_directories(nowhere.parent_path());
  const mode_t mask = ::umask(022);
  const Outcome made = Quorvane(nowhere.string(), {"import-clients", (work / "one.csv").string()});
  ::umask(mask);
  ASSERT_EQ(made.status, 0) << made.err;
  struct stat st {};
  ASSERT_EQ(::stat(nowhere.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u) << "the books are their owner's alone";
}

// A data home the window has used, copied as a whole, is books of its own:
// an import into the copy leaves the original as it was; moved, it keeps
// its clients.
TEST_F(BooksGuard, ACopiedOrMovedDataHomeUsesItsOwnFiles) {
  {
    const app_test::RunningProgram window(home.string());
    ASSERT_TRUE(testsupport::WaitFor([&] {
      return testsupport::ReadFile((home / "quorvan.ini").string()).find("StandardChargesFile=") != std::string::npos;
    }));
  }
  const fs::path copy = dir.path() / "copy";
  fs::create_directory(copy);
  for (const auto& e : fs::directory_iterator(home))  // as a user copies the books, the settings with them
    if (e.is_regular_file() && e.path().extension() != ".lock") fs::copy_file(e.path(), copy / e.path().filename());
  const auto original = BooksFiles(home);
  WriteFile(work / "one.csv", Bytes{'N', 'a', 'm', 'e', '\n', 'C', 'y', '\n'});
  const Outcome imported = Quorvane(copy.string(), {"import-clients", (work / "one.csv").string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(BooksFiles(home), original) << "the original's books are as they were";
  EXPECT_EQ(fs::file_size(copy / "clients.db"), 2 * 2300u) << "the copy has the new client";

  const fs::path moved = dir.path() / "moved";
  fs::rename(copy, moved);
  const Outcome exported = Quorvane(moved.string(), {"export-clients"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("Cy"), std::string::npos) << exported.out;
  EXPECT_NE(exported.out.find("Acme"), std::string::npos) << exported.out;
}

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// What the program makes in a data home is its owner's alone, whatever the
// umask lets: the data home, the data files, the settings, a backup and an
// output there. What is there already keeps its modes; an output elsewhere
// is made as any program makes one.
TEST_F(BooksGuard, NewBooksAreTheirOwnersAloneAndOldFilesKeepTheirModes) {
  const fs::path fresh = dir.path() / "fresh";
  WriteFile(work / "one.csv", Bytes{'N', 'a', 'm', 'e', '\n', 'C', 'y', '\n'});
  const mode_t mask = ::umask(022);
  const Outcome imported = Quorvane(fresh.string(), {"import-clients", (work / "one.csv").string()});
  const Outcome inHome = Quorvane(fresh.string(), {"export-clients", (fresh / "clients.csv").string()});
  const Outcome outside = Quorvane(fresh.string(), {"export-clients", (work / "clients.csv").string()});
  const Outcome backup = Quorvane(fresh.string(), {"backup"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  ASSERT_EQ(inHome.status, 0) << inHome.err;
  ASSERT_EQ(outside.status, 0) << outside.err;
  ASSERT_EQ(backup.status, 0) << backup.err;
  EXPECT_EQ(ModeOf(fresh), 0700u);
  for (const char* file : {"clients.db", "invoices.db", "charges.db", "scharges.db", "quorvan.ini", "clients.csv"})
    EXPECT_EQ(ModeOf(fresh / file), 0600u) << file;
  const fs::path folder = backup.out.substr(0, backup.out.size() - 1);
  EXPECT_EQ(ModeOf(fresh / "backups"), 0700u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  for (const auto& e : fs::directory_iterator(folder)) EXPECT_EQ(ModeOf(e.path()), 0600u) << e.path();
  EXPECT_EQ(ModeOf(work / "clients.csv"), 0644u) << "an output elsewhere";

  // The data home of before: its modes stay.
  ::chmod(home.c_str(), 0755);
  for (const char* file : {"clients.db", "invoices.db"}) ::chmod((home / file).c_str(), 0644);
  testsupport::WriteFile((home / "quorvan.ini").string(), "[Quorvane]\n");
  ::chmod((home / "quorvan.ini").c_str(), 0640);
  const Outcome again = Run({"import-clients", (work / "one.csv").string()}, work);
  ::umask(mask);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ModeOf(home), 0755u);
  EXPECT_EQ(ModeOf(home / "clients.db"), 0644u);
  EXPECT_EQ(ModeOf(home / "invoices.db"), 0644u);
  EXPECT_EQ(ModeOf(home / "quorvan.ini"), 0640u) << "rewritten, with its mode";
  EXPECT_NE(testsupport::ReadFile((home / "quorvan.ini").string()).find("ClientFile=clients.db"), std::string::npos);
}

// Holds a partial backup folder as a running backup does, for as long as
// it lives.
class RunningBackup {
 public:
  explicit RunningBackup(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~RunningBackup() { ::close(fd_); }
  RunningBackup(const RunningBackup&) = delete;
  RunningBackup& operator=(const RunningBackup&) = delete;

 private:
  int fd_;
};

// The partial folders of backups killed part way (a backup's, an import's,
// a repair's) are listed by check and removed by the next backup or
// import; one that a running backup is writing is neither.
TEST_F(BooksGuard, PartialFoldersOfKilledBackupsAreListedThenRemoved) {
  const fs::path backups = home / "backups";
  const fs::path killed = backups / ".backup-partial-Ab12Cd", killedImport = backups / ".import-partial-Xy34Zw",
                 running = backups / ".backup-partial-Run123";
  for (const fs::path& f : {killed, killedImport, running}) {
    fs::create_directories(f);
    WriteFile(f / "clients.db", ClientBytes("half", "copied"));
  }
  const RunningBackup writing(running);

  const Outcome check = Run({"check"}, work);
  EXPECT_EQ(check.status, 1);
  const std::string listed = "Partial backup folders left by a backup that was stopped; the next backup or import "
                             "removes them:\n  " + killed.string() + "\n  " + killedImport.string() + "\n";
  EXPECT_NE(check.out.find(listed), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find(running.string()), std::string::npos) << "a running backup's folder is no leftover";
  EXPECT_NE(check.out.find("Problems found: 2."), std::string::npos) << check.out;

  const Outcome backup = Run({"backup"}, work);
  ASSERT_EQ(backup.status, 0) << backup.err;
  std::vector<fs::path> left = Folders(backups);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], running);
  EXPECT_EQ(left[1].filename().string().rfind("backup-", 0), 0u);
  EXPECT_EQ(Run({"check"}, work).status, 0);

  fs::create_directories(killed);
  WriteFile(work / "one.csv", Bytes{'N', 'a', 'm', 'e', '\n', 'C', 'y', '\n'});
  const Outcome import = Run({"import-clients", (work / "one.csv").string()}, work);
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(running));
}

// The backup killed at each write of a copy in turn leaves its partial
// folder and no dated one, and the books as they were; check lists the
// folder, and the next backup (killed too, or not) removes it.
TEST_F(BooksGuard, ABackupKilledAtEachWriteLeavesOnlyWhatTheNextOneRemoves) {
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) GTEST_SKIP() << "strace cannot trace here";
  testsupport::WriteFile((home / "quorvan.ini").string(), "[Quorvane]\nCompanyLine1=Us\n");
  const auto books = Snapshot(home);
  // Three data files and the settings, one write each; the standard-charge
  // file is empty.
  constexpr int kCopies = 4;
  std::vector<fs::path> left;
  for (int write = 1; write <= kCopies; ++write) {
    SCOPED_TRACE("killed at write " + std::to_string(write));
    const std::string line = "QUORVANE_HOME='" + home.string() +
                             "' strace -f -o /dev/null -e trace=write -e inject=write:signal=SIGKILL:when=" +
                             std::to_string(write) + " " QUORVANE_BINARY " backup >/dev/null 2>&1";
    EXPECT_NE(std::system(line.c_str()), 0);
    const std::vector<fs::path> now = Folders(home / "backups");
    ASSERT_EQ(now.size(), 1u) << "the partial folder of the run before is gone";
    EXPECT_EQ(now[0].filename().string().rfind(".backup-partial-", 0), 0u) << now[0];
    EXPECT_TRUE(left.empty() || now[0] != left[0]);
    left = now;
    auto after = Snapshot(home);
    std::erase_if(after, [&](const auto& entry) { return entry.first.starts_with((home / "backups").string()); });
    EXPECT_EQ(after, books) << "the books as they were";
    const Outcome check = Run({"check"}, work);
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("  " + now[0].string() + "\n"), std::string::npos) << check.out;
  }
  ASSERT_EQ(Run({"backup"}, work).status, 0);
  left = Folders(home / "backups");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].filename().string().rfind("backup-", 0), 0u);
}

}  // namespace
