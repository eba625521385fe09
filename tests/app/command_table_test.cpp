// Command lines as a shell user types them, good and bad, through the real
// program against a data home: exit status, standard output, standard
// error, the jobs a private cupsd receives, and the files left behind. Then
// outputs on a full disk, and what a backup holds.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "print/export_text.h"
#include "store/data_files.h"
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
  store::DataFiles& files = store::ProgramDataFiles();
  files.clientFile = (home / "clients.db").string();
  files.invoiceFile = (home / "invoices.db").string();
  files.chargeFile = (home / "charges.db").string();
  files.standardChargesFile = (home / "scharges.db").string();
  store::InvoiceRecord invoice;
  store::ReadInvoice(2, invoice);
  return print::InvoiceExportText(invoice);
}

constexpr int kUsage = 2;
const char kPrintUsage[] = "Usage: quorvane print INVOICE [--copies N] [--pdf FILE]\n";
const char kReportUsage[] =
    "Usage: quorvane report --from MM/DD/YY --to MM/DD/YY [--paid | --unpaid | --both] [--csv]\n";
const char kNoDate[] = " is no date: give MM/DD/YY (a month 1 to 12 and a day it has), or 00/00/00 or 99/99/99 "
                       "for an open end\n";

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
      {{"print", "7", "--pdff", "x.pdf"}, kUsage, "quorvane print: not expected: --pdff x.pdf\n" + std::string(kPrintUsage)},
      {{"print", "7", "--bogus"}, kUsage, "quorvane print: not expected: --bogus\n" + std::string(kPrintUsage)},
      {{"print", "7", "--pdf"}, kUsage, "quorvane print: --pdf: 1 required TEXT missing\n" + std::string(kPrintUsage)},
      {{"print", "--copie", "2", "@1", "--pdf", "a.pdf"}, kUsage,
       "quorvane print: not expected: --copie @1\n" + std::string(kPrintUsage)},
      {{"print", "@1", "@3"}, kUsage, "quorvane print: not expected: @3\n" + std::string(kPrintUsage)},
      {{"print"}, kUsage, "quorvane print: INVOICE is required\n" + std::string(kPrintUsage)},
      {{"print", "7", "--copies", "100"}, kUsage,
       "quorvane print: --copies: Value 100 not in range 1 to 99\n" + std::string(kPrintUsage)},
      {{"print", "7", "--copies", "100000"}, kUsage,
       "quorvane print: --copies: Value 100000 not in range 1 to 99\n" + std::string(kPrintUsage)},
      {{"print", "7", "--copies", "0"}, kUsage,
       "quorvane print: --copies: Value 0 not in range 1 to 99\n" + std::string(kPrintUsage)},
      {{"print", "7", "--copies", "two"}, kUsage,
       "quorvane print: --copies: Value two not in range 1 to 99\n" + std::string(kPrintUsage)},
      {{"print", "7", "--copies", "2", "--copies", "3"}, kUsage,
       "quorvane print: --copies: At Most 1 required but received 2\n" + std::string(kPrintUsage)},
      {{"report", "--from", from, "--to", to, "--cvs"}, kUsage,
       "quorvane report: not expected: --cvs\n" + std::string(kReportUsage)},
      {{"report", "--from", from, "--to", to, "extra"}, kUsage,
       "quorvane report: not expected: extra\n" + std::string(kReportUsage)},
      {{"report", "--from", from, "--to", to, "--paid", "--unpaid"}, kUsage,
       "quorvane report: --paid excludes --unpaid\n" + std::string(kReportUsage)},
      {{"report", "--from", from, "--to", to, "--both", "--unpaid"}, kUsage,
       "quorvane report: --unpaid excludes --both\n" + std::string(kReportUsage)},
      {{"report", "--from", "13/45/26", "--to", to}, kUsage,
       "quorvane report: --from: 13/45/26" + std::string(kNoDate) + kReportUsage},
      {{"report", "--from", from, "--to", "abc"}, kUsage, "quorvane report: --to: abc" + std::string(kNoDate) + kReportUsage},
      {{"report", "--from", "02/29/25", "--to", to}, kUsage,
       "quorvane report: --from: 02/29/25" + std::string(kNoDate) + kReportUsage},
      {{"report", "--from", "04/31/26", "--to", to}, kUsage,
       "quorvane report: --from: 04/31/26" + std::string(kNoDate) + kReportUsage},
      {{"report", "--from", from}, kUsage, "quorvane report: --to is required\n" + std::string(kReportUsage)},
      {{"check", "--bogus"}, kUsage, "quorvane check: not expected: --bogus\nUsage: quorvane check [--repair]\n"},
      {{"check", "extra"}, kUsage, "quorvane check: not expected: extra\nUsage: quorvane check [--repair]\n"},
      {{"export", "7"}, kUsage, "quorvane export: FILE is required\nUsage: quorvane export INVOICE FILE\n"},
      {{"export", "7", "a.txt", "b.txt"}, kUsage,
       "quorvane export: not expected: b.txt\nUsage: quorvane export INVOICE FILE\n"},
      {{"backup", "a", "b"}, kUsage, "quorvane backup: not expected: b\nUsage: quorvane backup [DIR]\n"},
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

}  // namespace
