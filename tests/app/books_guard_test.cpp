// What a command may do to the books, tried as a careless user and as a
// hostile tester would: the real program in a data home of its own. An
// output never lands on the books' own files.
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    const auto before = Snapshot(dir.path());
    const Outcome run = Run(line.args, home);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "quorvane: " + line.message);
    EXPECT_EQ(Snapshot(dir.path()), before) << "nothing written";
  }
}

}  // namespace
