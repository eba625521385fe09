// quorvane bill-again, run as a user runs it: the new invoice's number on
// standard output and the files that New and the charge editor would give,
// or a refusal naming the reason and nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/books.h"
#include "store/journal.h"
#include "store/records.h"
#include "text/today.h"
#include "tests/app/program_run.h"
#include "tests/store/invoice_by_hand.h"
#include "tests/store/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace store_test;
using app_test::Outcome;
using app_test::Quorvane;

// Runs the real program in temporary data homes and judges it by exit status, printed text and the
// bytes of the data files. The success test bills an invoice again in one home, does the same by
// hand in a twin home written from the same records, and compares the two file by file. The
// refusal test snapshots the files before each run and expects them unchanged after it. Both start
// from the small set of books that the fixture writes, so the expected numbers and records follow
// from those few records.
const char* const kFiles[] = {"clients.db", "invoices.db", "charges.db", "scharges.db"};

store::Books BooksIn(const testsupport::TempDir& dir) {
  return {dir.File("clients.db"), dir.File("invoices.db"), dir.File("charges.db"), dir.File("scharges.db"),
          dir.File("clients.db.journal")};
}

// gtest makes a new fixture for each test, so each test has its own folder and no billing carries
// over to the next.
class BillAgain : public ::testing::Test {
 protected:
  // Jo's two invoices, numbered 00000042 and 7, and a deleted one whose
  // slot still has a line; invoice 2's lines stored out of order.
  static void WriteBooks(const testsupport::TempDir& dir) {
    WriteFile(dir.path() / "clients.db", Join({ClientBytes("Jo Smith", "Acme"), ClientBytes("Bo", "Bell")}));
    // Records count from 0: number 7 is record 2, and record 1 is the deleted one, whose slot a
    // new invoice can take.
    WriteFile(dir.path() / "invoices.db",
              Join({InvoiceBytes(1, "00000042"), InvoiceBytes(-1, "9"), InvoiceBytes(1, "7")}));
    WriteFile(dir.path() / "charges.db", Join({ChargeBytes(2, 1, "Travel", 45.0f), ChargeBytes(1, 0, "left over"),
                                               ChargeBytes(2, 0, "Consulting, 3 hours", 127.5f, 3),
                                               ChargeBytes(0, 0, "Other", 1.0f)}));
    WriteFile(dir.path() / "scharges.db", {});
  }
  void SetUp() override { WriteBooks(home); }
  // Keeps the order of kFiles, so an index into the result also names the file in a failure
  // message.
  std::vector<Bytes> Files(const testsupport::TempDir& dir) {
    std::vector<Bytes> files;
    for (const char* f : kFiles) files.push_back(ReadFile(dir.path() / f));
    return files;
  }
  testsupport::TempDir home;
};

TEST_F(BillAgain, PrintsTheNewNumberAndWritesWhatBillingByHandWrites) {
  Outcome made = Quorvane(home.path().string(), {"bill-again", "7", "--date", "01/05/27"});
  ASSERT_EQ(made.status, 0) << made.err;
  // The new number follows the highest live one, 00000042, not the 7 being billed again, and keeps
  // its eight digits.
  EXPECT_EQ(made.out, "00000043\n");
  EXPECT_EQ(made.err, "");

  testsupport::TempDir byHand;
  WriteBooks(byHand);
  const store::InvoiceRecord expected = BillAgainByHand(BooksIn(byHand), 2, "01/05/27");
  // The deleted slot is reused rather than a record appended, so the line left over there comes
  // into play too.
  EXPECT_EQ(expected.Index, 1);
  const std::vector<Bytes> got = Files(home), want = Files(byHand);
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << kFiles[i];
  EXPECT_FALSE(store::JournalPending(home.File("clients.db.journal")));

  // Without --date, today; by its record, and the next number again.
  Outcome today = Quorvane(home.path().string(), {"bill-again", "@1"});
  ASSERT_EQ(today.status, 0) << today.err;
  EXPECT_EQ(today.out, "00000044\n");
  const Bytes invoices = ReadFile(home.path() / "invoices.db");
  // With record 1 now live no deleted slot remains, so this second invoice is appended as record
  // 3.
  const store::InvoiceRecord fourth =
      RecordOf<store::InvoiceRecord>(RecordAt(invoices, store::InvoiceRecord::kSize, 3), 3);
  EXPECT_EQ(store::TextOf(fourth.Date), text::TodayText());
  EXPECT_EQ(fourth.ClientNumber, 1);
}

TEST_F(BillAgain, IsRefusedNamingTheReasonAndWritesNothing) {
  // A full charge file whose one line left over on the new invoice's slot
  // makes room for one line, and invoice 2 has two.
  testsupport::TempDir full;
  WriteBooks(full);
  {
    // The 4 is the number of charges WriteBooks stores; with them the file holds exactly
    // kMaxRecords records. Change both together.
    Bytes charges(store::ChargeRecord::kSize * static_cast<std::size_t>(store::kMaxRecords - 4), 0);
    const Bytes kept = ReadFile(full.path() / "charges.db");
    charges.insert(charges.begin(), kept.begin(), kept.end());
    WriteFile(full.path() / "charges.db", charges);
  }
  struct Case {
    const char* what;
    // A reference, so home and full must outlive the table of cases.
    const testsupport::TempDir& dir;
    std::vector<std::string> args;
    int status;
    // Empty when the exact wording is not pinned; the run must then still point to the command's
    // help.
    std::string err;
  };
  const std::string charges = full.File("charges.db");
  const std::vector<Case> cases{
      {"an unknown invoice", home, {"bill-again", "8"}, 1, "quorvane: no invoice has the number 8.\n"},
      {"a deleted invoice's record", home, {"bill-again", "@2"}, 1, "quorvane: no live invoice is record 2.\n"},
      {"no room for the lines", full, {"bill-again", "7"}, 1,
       "quorvane: the charge file " + charges +
           " has room for 1 more charge (a data file addresses 32767 records), and the invoice has 2 lines; "
           "nothing was written.\n"},
      {"no date", home, {"bill-again", "7", "--date", "13/01/27"}, 2,
       "quorvane bill-again: \u201813/01/27\u2019 is no date for \u2018--date\u2019: give MM/DD/YY, a month 1 to 12 and a "
       "day it has\nTry \u2018quorvane bill-again --help\u2019.\n"},
      {"an open end is no day", home, {"bill-again", "7", "--date=99/99/99"}, 2, ""},
      {"no invoice named", home, {"bill-again"}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Bytes> before = Files(c.dir);
    const Outcome run = Quorvane(c.dir.path().string(), c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    if (!c.err.empty()) EXPECT_EQ(run.err, c.err);
    else EXPECT_NE(run.err.find("Try \u2018quorvane bill-again --help\u2019."), std::string::npos) << run.err;
    EXPECT_EQ(Files(c.dir), before);
  }

  const std::vector<Bytes> before = Files(home);
  Outcome inUse;
  {
    // Holds the data home only for this block, so the program has ended before the files are
    // compared below.
    const app_test::RunningProgram program(home.path().string());
    inUse = Quorvane(home.path().string(), {"bill-again", "7"});
  }
  EXPECT_EQ(inUse.status, 2);
  EXPECT_EQ(inUse.err, "quorvane: the data home " + home.path().string() +
                           " is in use by Quorvane or by another repair or import; wait for it to end, or close it.\n");
  EXPECT_EQ(Files(home), before);
}

}  // namespace
