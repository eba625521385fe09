// Command lines as a shell user types them, good and bad, through the real
// program against a data home: exit status, standard output, standard
// error, the jobs a private cupsd receives, and the files left behind. Then
// outputs on a full disk, and what a backup holds.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "print/export_text.h"
#include "store/books.h"
#include "store/invoices.h"
#include "tests/app/program_run.h"
#include "tests/print/cups_stand_in.h"
#include "tests/store/store_fixture.h"
#include "tests/support/private_mounts.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace store_test;
using app_test::Outcome;
using app_test::Quorvane;
using app_test::RunWhere;

// Every file and folder below `dir`, with the bytes and permission bits of each.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    const auto mode = std::to_string(static_cast<int>(e.status().permissions()));
    files[e.path().string()] = mode + (e.is_regular_file() ? ":" + testsupport::ReadFile(e.path().string()) : "/");
  }
  return files;
}

Bytes Invoice(const char* date, const char* number, char paid) {
  store::InvoiceRecord r;
  store::SetText(r.Date, date);
  store::SetText(r.Number, number);
  r.Paid = paid;
  return ImageOf(r);
}

// A client with four invoices: 00000042 (@1) and 42 (@2) share a number;
// 7 (@3) has two charges; "Nº42" (@4) is numbered in Windows-1252.
void WriteBooks(const fs::path& home) {
  store::ClientRecord client;
  store::SetText(client.Name, "Jo Smith");
  store::SetText(client.Company, "Caf\xe9 Rue");
  WriteFile(home / "clients.db", ImageOf(client));
  WriteFile(home / "invoices.db", Join({Invoice("12/20/26", "00000042", 'P'), Invoice("12/21/26", "42", 'A'),
                                        Invoice("11/02/26", "7", 'A'), Invoice("11/03/26", "N\xba" "42", 'A')}));
  WriteFile(home / "charges.db", Join({ChargeBytes(2, 0, "Consulting", 127.5f), ChargeBytes(2, 1, "Travel", 45.0f),
                                       ChargeBytes(3, 0, "Other", 1.0f)}));
  WriteFile(home / "scharges.db", {});
}

// The program's own export of invoice @3, read by this process.
std::string ExportOfSeven(const fs::path& home) {
  const store::Books books{(home / "clients.db").string(), (home / "invoices.db").string(),
                           (home / "charges.db").string(), (home / "scharges.db").string(),
                           (home / "clients.db.journal").string()};
  store::InvoiceRecord invoice;
  store::ReadInvoice(books, 2, invoice);
  return print::InvoiceExportText(books, invoice);
}

constexpr int kUsage = 2;
const char kTryPrint[] = "Try \u2018quorvane print --help\u2019.\n";
const char kTryReport[] = "Try \u2018quorvane report --help\u2019.\n";
const char kNoDate[] = " give MM/DD/YY (a month 1 to 12 and a day it has), or 00/00/00 or 99/99/99 for an open end\n";

struct Line {
  std::vector<std::string> args;
  int status;
  std::string err = {};  // standard error, whole
  std::string out = {};  // standard output starts with this ("" = nothing at all)
  int jobs = 0;        // print jobs it sends
  const char* makes = nullptr;  // the one file it writes, in the working folder
};

class CommandTable : public ::testing::Test {
 protected:
  void SetUp() override {
    cups = std::make_unique<print_test::CupsStandIn>(true);
    if (!cups->Running()) GTEST_SKIP() << "no CUPS of the test's own: " << cups->Why();
    WriteBooks(home.path());
  }
  std::unique_ptr<print_test::CupsStandIn> cups;
  testsupport::TempDir home, work;
};

TEST_F(CommandTable, EachLineDoesWhatItSaysOrNothingAtAll) {
  const std::string seven = ExportOfSeven(home.path());
  const std::string from = "11/01/26", to = "12/31/26";
  const std::vector<Line> lines{
      // Good lines.
      {{"print", "7"}, 0, "", "", 1},
      {{"print", "@3", "--copies", "2"}, 0, "", "", 2},
      {{"print", "007", "--copies=3"}, 0, "", "", 3},
      {{"print", "N\xc2\xba" "42", "--pdf", "n.pdf"}, 0, "", "", 0, "n.pdf"},
      {{"print", "7", "--pdf", "-"}, 0, "", "%PDF-"},
      {{"print", "--", "7"}, 0, "", "", 1},
      {{"export", "7", "-"}, 0, "", seven},
      {{"export", "@4", "four.txt"}, 0, "", "", 0, "four.txt"},
      {{"report", "--from", "00/00/00", "--to", "99/99/99", "--both", "--csv"}, 0, "", "Date,Number,Company"},
      {{"report", "--from", "02/29/24", "--to", "12/31/26", "--paid", "--csv"}, 0, "",
       "Date,Number,Company,Contact,Total\r\n12/20/26,00000042,"},
      {{"report", "--to=" + to, "--from=" + from}, 0, "", "Invoice Report for 11/01/26 to 12/31/26 "},
      {{"check"}, 0, "", home.File("clients.db") + ": 1 record, 1 live, 0 deleted\n"},
      {{"check", "--help"}, 0, "", "Usage: quorvane check [--repair]\n"},
      // Typing errors: nothing printed, nothing written.
      {{"print", "7", "--pdff", "x.pdf"}, kUsage, "quorvane print: unknown option \u2018--pdff\u2019\n" + std::string(kTryPrint)},
      {{"print", "7", "--bogus"}, kUsage, "quorvane print: unknown option \u2018--bogus\u2019\n" + std::string(kTryPrint)},
      {{"print", "7", "--pdf"}, kUsage,
       "quorvane print: option \u2018--pdf\u2019 needs a file name (or - for standard output)\n" + std::string(kTryPrint)},
      {{"print", "--copie", "2", "@1", "--pdf", "a.pdf"}, kUsage,
       "quorvane print: unknown option \u2018--copie\u2019\n" + std::string(kTryPrint)},
      {{"print", "@1", "@3"}, kUsage, "quorvane print: extra operand \u2018@3\u2019\n" + std::string(kTryPrint)},
      {{"print"}, kUsage,
       "quorvane print: INVOICE is missing; give an invoice number, or @N for the N-th record\n" + std::string(kTryPrint)},
      {{"print", "7", "--copies", "100"}, kUsage,
       "quorvane print: \u2018100\u2019 is no number of copies for \u2018--copies\u2019: give a whole number from 1 to 99\n" +
           std::string(kTryPrint)},
      {{"print", "7", "--copies", "100000"}, kUsage,
       "quorvane print: \u2018100000\u2019 is no number of copies for \u2018--copies\u2019: give a whole number from 1 to 99\n" +
           std::string(kTryPrint)},
      {{"print", "7", "--copies", "0"}, kUsage,
       "quorvane print: \u20180\u2019 is no number of copies for \u2018--copies\u2019: give a whole number from 1 to 99\n" +
           std::string(kTryPrint)},
      {{"print", "7", "--copies", "two"}, kUsage,
       "quorvane print: \u2018two\u2019 is no number of copies for \u2018--copies\u2019: give a whole number from 1 to 99\n" +
           std::string(kTryPrint)},
      {{"print", "7", "--copies", "2", "--copies", "3"}, kUsage,
       "quorvane print: option \u2018--copies\u2019 is given twice\n" + std::string(kTryPrint)},
      {{"report", "--from", from, "--to", to, "--cvs"}, kUsage,
       "quorvane report: unknown option \u2018--cvs\u2019\n" + std::string(kTryReport)},
      {{"report", "--from", from, "--to", to, "extra"}, kUsage,
       "quorvane report: extra operand \u2018extra\u2019\n" + std::string(kTryReport)},
      {{"report", "--from", from, "--to", to, "--paid", "--unpaid"}, kUsage,
       "quorvane report: options \u2018--paid\u2019 and \u2018--unpaid\u2019 exclude each other; give one of them\n" +
           std::string(kTryReport)},
      {{"report", "--from", from, "--to", to, "--both", "--unpaid"}, kUsage,
       "quorvane report: options \u2018--both\u2019 and \u2018--unpaid\u2019 exclude each other; give one of them\n" +
           std::string(kTryReport)},
      {{"report", "--from", "13/45/26", "--to", to}, kUsage,
       "quorvane report: \u201813/45/26\u2019 is no date for \u2018--from\u2019:" + std::string(kNoDate) + kTryReport},
      {{"report", "--from", from, "--to", "abc"}, kUsage,
       "quorvane report: \u2018abc\u2019 is no date for \u2018--to\u2019:" + std::string(kNoDate) + kTryReport},
      {{"report", "--from", "02/29/25", "--to", to}, kUsage,
       "quorvane report: \u201802/29/25\u2019 is no date for \u2018--from\u2019:" + std::string(kNoDate) + kTryReport},
      {{"report", "--from", "04/31/26", "--to", to}, kUsage,
       "quorvane report: \u201804/31/26\u2019 is no date for \u2018--from\u2019:" + std::string(kNoDate) + kTryReport},
      {{"report", "--from", from}, kUsage,
       "quorvane report: option \u2018--to\u2019 is missing; give it a date (MM/DD/YY)\n" + std::string(kTryReport)},
      {{"check", "--bogus"}, kUsage,
       "quorvane check: unknown option \u2018--bogus\u2019\nTry \u2018quorvane check --help\u2019.\n"},
      {{"check", "extra"}, kUsage, "quorvane check: extra operand \u2018extra\u2019\nTry \u2018quorvane check --help\u2019.\n"},
      {{"export", "7"}, kUsage,
       "quorvane export: FILE is missing; give a file name (or - for standard output)\n"
       "Try \u2018quorvane export --help\u2019.\n"},
      {{"export", "7", "a.txt", "b.txt"}, kUsage,
       "quorvane export: extra operand \u2018b.txt\u2019\nTry \u2018quorvane export --help\u2019.\n"},
      {{"backup", "a", "b"}, kUsage, "quorvane backup: extra operand \u2018b\u2019\nTry \u2018quorvane backup --help\u2019.\n"},
      // Lines that are understood but cannot be done.
      {{"print", "42"}, 1,
       "quorvane: several invoices have the number 42; name one by its record:\n  12/20/26  Caf\xc3\xa9 Rue  @1\n"
       "  12/21/26  Caf\xc3\xa9 Rue  @2\n"},
      {{"print", "\xce\xa9" "7"}, 1,
       "quorvane: no invoice has the number \xce\xa9" "7: it holds a character that no invoice number can hold.\n"},
      {{"print", "@9"}, 1, "quorvane: no live invoice is record 9.\n"},
      {{"export", "8", "eight.txt"}, 1, "quorvane: no invoice has the number 8.\n"},
      {{"backup", "missing/dir"}, 1, "quorvane: no backup was made: missing/dir: No such file or directory.\n"},
  };
  int jobs = 0;
  for (const Line& line : lines) {
    std::string said;
    for (const std::string& a : line.args) said += " " + a;
    SCOPED_TRACE("quorvane" + said);
    const auto before = Snapshot(work.path());
    const auto books = Snapshot(home.path());
    const Outcome run = Quorvane(home.path().string(), line.args, {work.path().string(), ""});
    EXPECT_EQ(run.status, line.status);
    EXPECT_EQ(run.err, line.err);
    EXPECT_EQ(run.out.substr(0, line.out.size()), line.out);
    if (line.out.empty()) {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(Snapshot(home.path()), books) << "the data home is as it was";
    auto after = Snapshot(work.path());
    if (line.makes) {
      const std::string made = work.File(line.makes);
      EXPECT_TRUE(after.count(made)) << "made " << line.makes;
      after.erase(made);
      fs::remove(made);
    }
    EXPECT_EQ(after, before) << "nothing else written";
    jobs += line.jobs;
  }
  // One queue takes jobs in order: once the last line's job is there, every
  // earlier one is, and none of the refused lines sent any.
  ASSERT_EQ(Quorvane(home.path().string(), {"print", "N\xc2\xba" "42"}).status, 0);
  const std::vector<print_test::Job> sent = cups->WaitForJobs(static_cast<std::size_t>(jobs) + 1);
  ASSERT_EQ(sent.size(), static_cast<std::size_t>(jobs) + 1);
  const print_test::PdfText last = print_test::ReadPdfText(sent.back().document);
  bool numbered = false;
  for (const print_test::Word& w : last.words) numbered = numbered || w.text.find("N\xc2\xba" "42") != std::string::npos;
  EXPECT_TRUE(numbered) << "the last job is the last line's";
}

// Fills the file system of `dir` to its last byte.
void Fill(const fs::path& dir) {
  const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, "f", 1) > 0) {
  }
  ::close(fd);
}

struct Failing {
  std::vector<std::string> args;
  int status;
  std::string err;
  std::string stdoutFile = {};  // standard output goes there
};

// A small tmpfs in a mount namespace of this test's own, filled up: every
// output fails, says why, and leaves the disk as it was: an old file
// unchanged, no new or temporary file, no dated backup folder.
TEST(FullDisk, EveryOutputIsWholeOrAbsentAndOldFilesStayAsTheyWere) {
  if (const std::string why = testsupport::PrivateMounts::WhyNot(); !why.empty())
    GTEST_SKIP() << "cannot mount a small file system for this test (" << why << ")";
  testsupport::TempDir dir;
  testsupport::PrivateMounts mounts;
  const fs::path full = dir.path() / "full";
  fs::create_directory(full);
  ASSERT_EQ(mounts.Mount("tmpfs", full, "tmpfs", 0, "size=512k"), "");
  const fs::path home = full / "home";
  fs::create_directories(home / "backups");
  WriteBooks(home);
  // A charge of no invoice, for the repair to delete, and enough lines that
  // the charge file's copy needs pages of its own.
  Bytes charges = Join({ReadFile(home / "charges.db"), ChargeBytes(9, 0, "orphan", 1.0f)});
  for (std::int16_t line = 2; line < 200; ++line) charges = Join({charges, ChargeBytes(2, line, "more", 1.0f)});
  WriteFile(home / "charges.db", charges);
  testsupport::WriteFile((full / "old.pdf").string(), "an old PDF");
  testsupport::WriteFile((full / "old.txt").string(), "an old export");
  // Room for a repair's five lock files alone, given back below.
  testsupport::WriteFile((full / "spare").string(), std::string(5 * 4096, 's'));
  Fill(full);
  const std::string noRoom = "No space left on device.\n";
  const std::vector<Failing> lines{
      {{"print", "7", "--pdf", (full / "old.pdf").string()}, 1,
       "quorvane: the PDF file " + (full / "old.pdf").string() + " could not be written: " + noRoom},
      {{"print", "7", "--pdf", (full / "new.pdf").string()}, 1,
       "quorvane: the PDF file " + (full / "new.pdf").string() + " could not be written: " + noRoom},
      {{"export", "7", (full / "old.txt").string()}, 1,
       "quorvane: the file " + (full / "old.txt").string() + " could not be written: " + noRoom},
      {{"export", "7", (full / "new.txt").string()}, 1,
       "quorvane: the file " + (full / "new.txt").string() + " could not be written: " + noRoom},
      {{"backup"}, 1, "quorvane: no backup was made: " + (home / "backups").string() + "/"},
      {{"check", "--repair"}, 2,
       "quorvane: the lock file " + (home / "quorvane.lock").string() +
           " cannot be made (is the disk full, or the folder read-only?), so nothing was changed.\n"},
      {{"report", "--from", "00/00/00", "--to", "99/99/99", "--csv"}, 1,
       "quorvane: standard output could not be written: " + noRoom, (full / "r.csv").string()},
  };
  for (const Failing& line : lines) {
    SCOPED_TRACE(line.args[0] + " " + (line.args.size() > 1 ? line.args[1] : ""));
    const auto before = Snapshot(full);
    const Outcome run = Quorvane(home.string(), line.args, {"", line.stdoutFile});
    EXPECT_EQ(run.status, line.status);
    // A text that ends in mid-line is the start of one that goes on with a
    // name of the moment.
    if (line.err.ends_with("\n")) {
      EXPECT_EQ(run.err, line.err);
    } else {
      EXPECT_EQ(run.err.substr(0, line.err.size()), line.err) << run.err;
    }
    auto after = Snapshot(full);
    after.erase(line.stdoutFile);  // made by the shell's redirection, not by the program
    EXPECT_EQ(after, before) << "nothing on the disk changed";
  }

  // With room for its locks but not for its copies, a repair's backup fails
  // part way: no cut-short copy is left, and nothing is repaired.
  fs::remove(full / "spare");
  const auto before = Snapshot(full);
  ASSERT_GT(fs::file_size(home / "charges.db"), 8192u);
  const Outcome repair = Quorvane(home.string(), {"check", "--repair"});
  EXPECT_EQ(repair.status, 2);
  EXPECT_EQ(repair.err.rfind("quorvane: no backup could be made, so nothing was repaired: ", 0), 0u) << repair.err;
  EXPECT_NE(repair.err.find("No space left on device"), std::string::npos) << repair.err;
  EXPECT_EQ(Snapshot(full), before) << "no backup folder, whole or cut short, and the books as they were";
  mounts.UnmountAll();
}

// Devices and standard output that take no byte are failures too.
TEST(FullDisk, ADeviceOrStandardOutputThatTakesNothingIsAFailure) {
  testsupport::TempDir home;
  WriteBooks(home.path());
  const std::string noRoom = "No space left on device.\n";
  const std::vector<Failing> lines{
      {{"print", "7", "--pdf", "/dev/full"}, 1, "quorvane: the file /dev/full could not be written: " + noRoom},
      {{"export", "7", "/dev/full"}, 1, "quorvane: the file /dev/full could not be written: " + noRoom},
      {{"export", "7", "-"}, 1, "quorvane: standard output could not be written: " + noRoom, "/dev/full"},
      {{"print", "7", "--pdf", "-"}, 1, "quorvane: standard output could not be written: " + noRoom, "/dev/full"},
      {{"report", "--from", "00/00/00", "--to", "99/99/99"}, 1,
       "quorvane: standard output could not be written: " + noRoom, "/dev/full"},
      {{"check"}, 1, "quorvane: standard output could not be written: " + noRoom, "/dev/full"},
  };
  for (const Failing& line : lines) {
    SCOPED_TRACE(line.args[0] + " " + line.args.back());
    const Outcome run = Quorvane(home.path().string(), line.args, {"", line.stdoutFile});
    EXPECT_EQ(run.status, line.status);
    EXPECT_EQ(run.err, line.err);
  }
}

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// A backup is a whole copy that keeps what the data home lets others see,
// in a folder that appears only once it is whole; DIR is made, its parent
// is not.
TEST(Backups, CopiesKeepTheirPermissionsAndOnlyTheLastFolderIsMade) {
  testsupport::TempDir dir;
  const fs::path home = dir.path() / "home";
  fs::create_directory(home);
  WriteBooks(home);
  ::chmod(home.c_str(), 0700);
  ::chmod((home / "clients.db").c_str(), 0600);
  ::chmod((home / "invoices.db").c_str(), 0640);
  const Outcome made = Quorvane(home.string(), {"backup", (dir.path() / "kept").string()});
  ASSERT_EQ(made.status, 0) << made.err;
  const fs::path folder = made.out.substr(0, made.out.size() - 1);
  EXPECT_EQ(folder.parent_path(), dir.path() / "kept");
  EXPECT_EQ(folder.filename().string().rfind("backup-", 0), 0u) << folder;
  EXPECT_EQ(ModeOf(dir.path() / "kept"), 0700u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  EXPECT_EQ(ModeOf(folder / "clients.db"), 0600u);
  EXPECT_EQ(ModeOf(folder / "invoices.db"), 0640u);
  for (const char* name : {"clients.db", "invoices.db", "charges.db", "scharges.db"})
    EXPECT_EQ(ReadFile(folder / name), ReadFile(home / name)) << name;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path() / "kept")) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{folder.filename().string()}) << "no temporary folder left";

  const Outcome missing = Quorvane(home.string(), {"backup", (dir.path() / "no" / "such").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "quorvane: no backup was made: " + (dir.path() / "no" / "such").string() +
                             ": No such file or directory.\n");
  EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

// The window started without a display says so in the program's words.
TEST(Window, WithoutADisplayItSaysSoAndExits1) {
  testsupport::TempDir home;
  const Outcome run = Quorvane(home.path().string(), {});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("quorvane: cannot open the display", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line, none of Qt's own: " << run.err;
}

}  // namespace
