// The program's commands, run as a user runs them: the real executable in a
// data home of its own, its output and exit status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "print/export_text.h"
#include "reports/report_text.h"
#include "store/books.h"
#include "store/invoices.h"
#include "text/today.h"
#include "text/windows_1252.h"
#include "quorvane_version.h"
#include "tests/app/program_run.h"
#include "tests/store/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace store_test;

using app_test::Outcome;
using app_test::Quorvane;

// GoogleTest builds a new fixture for each test, so `home` is a folder of that test's own and is
// empty until the test writes into it. The usage-error test relies on this when it asks at its end
// that the folder is still empty.
class Commands : public ::testing::Test {
 protected:
  void Write(const char* file, const Bytes& bytes) { WriteFile(home.path() / file, bytes); }
  Bytes Read(const char* file) { return ReadFile(home.path() / file); }
  // These four files can be read, yet the set holds one finding: the second invoice belongs to the
  // second client, the deleted one. Records count from 0 in the bytes and from 1 in the messages,
  // so `InvoiceBytes(1)` is "invoice 2" of "client 2". A test that wants status 0 from `check` has
  // to replace invoices.db or repair the set first.
  void SoundFiles() {
    Write("clients.db", Join({ClientBytes("Ann", "A"), ClientBytes("~", "~")}));
    Write("invoices.db", Join({InvoiceBytes(0), InvoiceBytes(1)}));  // invoice 2 of the deleted client
    Write("charges.db", Join({ChargeBytes(0, 0), ChargeBytes(0, 1)}));
    Write("scharges.db", {});
  }
  testsupport::TempDir home;
};

TEST_F(Commands, CheckSaysSoundProblemsOrUnreadableByItsExitStatus) {
  SoundFiles();
  // Leaves only the first invoice, that of the live client. Both charges belong to it, so no
  // finding remains and the status can be 0.
  Write("invoices.db", InvoiceBytes(0));
  Outcome sound = Quorvane(home.path().string(), {"check"});
  EXPECT_EQ(sound.status, 0) << sound.out << sound.err;
  EXPECT_NE(sound.out.find("invoices.db: 1 record, 1 live, 0 deleted"), std::string::npos) << sound.out;
  EXPECT_NE(sound.out.find("The data files are sound."), std::string::npos);

  // Writes all four files again, which brings back the second invoice and with it the one finding.
  SoundFiles();
  Outcome damaged = Quorvane(home.path().string(), {"check"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.out.find("invoice 2 belongs to client 2, which is deleted."), std::string::npos) << damaged.out;

  // A file that is gone gives 2, not 1: 1 says that the data was read and has problems, 2 that it
  // could not be judged.
  std::filesystem::remove(home.path() / "charges.db");
  EXPECT_EQ(Quorvane(home.path().string(), {"check"}).status, 2);
}

TEST_F(Commands, RepairBacksUpFirstThenLeavesASoundSet) {
  SoundFiles();
  Write("charges.db", Join({ChargeBytes(0, 0), ChargeBytes(0, 2), ChargeBytes(1, 0)}));
  // Read before the repair, which changes the files in place; afterwards these bytes are the only
  // measure of whether the backup came first.
  const std::vector<Bytes> before{Read("clients.db"), Read("invoices.db"), Read("charges.db"), Read("scharges.db")};
  Outcome repair = Quorvane(home.path().string(), {"check", "--repair"});
  EXPECT_EQ(repair.status, 0) << repair.out << repair.err;
  EXPECT_NE(repair.out.find("1 invoices of no client deleted, 1 charges of no invoice deleted"), std::string::npos)
      << repair.out;
  // A second run judges the repaired files afresh, so the repair's own status is not the only
  // evidence.
  EXPECT_EQ(Quorvane(home.path().string(), {"check"}).status, 0);

  std::vector<std::filesystem::path> folders;
  for (const auto& e : std::filesystem::directory_iterator(home.path() / "backups")) folders.push_back(e.path());
  // Has to stop the test when it fails, because `folders[0]` is used right after it.
  ASSERT_EQ(folders.size(), 1u);
  // `rfind` with position 0 can match only at the start, so this asks for a prefix.
  EXPECT_EQ(folders[0].filename().string().rfind("repair-", 0), 0u);
  // In the same order as `before`, since the loop pairs the two by index.
  const char* names[] = {"clients.db", "invoices.db", "charges.db", "scharges.db"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadFile(folders[0] / names[i]), before[i]) << names[i];
}

TEST_F(Commands, RepairRefusesWhileTheProgramRuns) {
  SoundFiles();
  const Bytes invoices = Read("invoices.db");
  // Declared outside the block so that the result outlives the running program and can be checked
  // after it.
  Outcome repair;
  {
    // Constructed before the repair and destroyed at the closing brace, so the whole repair falls
    // within its lifetime.
    const app_test::RunningProgram program(home.path().string());
    repair = Quorvane(home.path().string(), {"check", "--repair"});
  }
  EXPECT_EQ(repair.status, 2);
  EXPECT_EQ(repair.err, "quorvane: the data home " + home.path().string() +
                            " is in use by Quorvane or by another repair or import; wait for it to end, or close it.\n");
  EXPECT_EQ(Read("invoices.db"), invoices);
  // The refusal has to come before the backup, the first step of a repair, so not even the folder
  // for backups may appear.
  EXPECT_FALSE(std::filesystem::exists(home.path() / "backups"));
}

TEST_F(Commands, BackupCopiesTheDataFilesAndTheSettings) {
  SoundFiles();
  testsupport::WriteFile(home.File("quorvan.ini"), "[Quorvane]\nNoteLine=Thanks\n");
  // A second temporary folder, so that the copy lands outside the data home and the DIR operand is
  // shown to be obeyed.
  testsupport::TempDir elsewhere;
  Outcome backup = Quorvane(home.path().string(), {"backup", elsewhere.path().string()});
  ASSERT_EQ(backup.status, 0) << backup.err;
  // The program prints the path of the new folder as its first line; the text up to the line break
  // is that path.
  const std::filesystem::path folder = backup.out.substr(0, backup.out.find('\n'));
  EXPECT_EQ(folder.parent_path(), elsewhere.path());
  EXPECT_EQ(ReadFile(folder / "invoices.db"), Read("invoices.db"));
  EXPECT_EQ(testsupport::ReadFile((folder / "quorvan.ini").string()), "[Quorvane]\nNoteLine=Thanks\n");
}

// Adds a set of books with known totals to the empty home. Tests run the program on it and also
// call the report and export code in this process, so `books` and QUORVANE_HOME both point to the
// same folder as the program's runs.
class InvoiceCommands : public Commands {
 protected:
  void SetUp() override {
    store::ClientRecord client;
    // The quotes here and the comma in the company force quoting in the CSV. The byte \xe9 is é in
    // Windows-1252, as the files store it; output is expected in UTF-8, as \xc3\xa9.
    store::SetText(client.Name, "Jo \"JJ\" Smith");
    store::SetText(client.Company, "Caf\xe9 Rue, Inc");
    Write("clients.db", ImageOf(client));
    // "00000042" and "42" count as the same number, which makes 42 ambiguous. `P` marks the paid
    // invoice and `A` the unpaid ones, so `--unpaid` leaves the second and third.
    Write("invoices.db", Join({Invoice("12/20/26", "00000042", 'P'), Invoice("12/21/26", "42", 'A'),
                               Invoice("11/02/26", "7", 'A')}));
    // The third invoice totals 127.50 + 45.00 = 172.50, the first 1.00, and the second has no
    // charge and so 0.00. The expected reports below depend on these sums.
    Write("charges.db", Join({ChargeBytes(2, 0, "Consulting", 127.5f), ChargeBytes(2, 1, "Travel", 45.0f),
                              ChargeBytes(0, 0, "Other", 1.0f)}));
    Write("scharges.db", {});
    // The expected texts come from the program's own code, on the same files.
    books = {home.File("clients.db"), home.File("invoices.db"), home.File("charges.db"), home.File("scharges.db"),
             home.File("clients.db.journal")};
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
  }
  // Sets no client, so each invoice keeps the record's default, which the reports show as the one
  // client in the file.
  static Bytes Invoice(const char* date, const char* number, char paid) {
    store::InvoiceRecord r;
    store::SetText(r.Date, date);
    store::SetText(r.Number, number);
    r.Paid = paid;
    return ImageOf(r);
  }
  store::Books books;  // the data files of `home`, for the expected texts
};

TEST_F(InvoiceCommands, ExportWritesTheDialogsBytesAndAmbiguousNumbersAreListed) {
  const std::string file = home.File("out.txt");
  // Leading zeros do not matter in a lookup: "007" finds the invoice numbered "7".
  Outcome ok = Quorvane(home.path().string(), {"export", "007", file});
  ASSERT_EQ(ok.status, 0) << ok.err;
  store::InvoiceRecord invoice;
  // Index 2 counts from 0 and is the record that the command line calls @3.
  store::ReadInvoice(books, 2, invoice);
  EXPECT_EQ(testsupport::ReadFile(file), print::InvoiceExportText(books, invoice));

  // Two invoices answer to 42, so the program lists both with their record numbers and writes no
  // file rather than choosing one.
  Outcome twice = Quorvane(home.path().string(), {"export", "42", home.File("no.txt")});
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.err.find("12/20/26  Caf\xc3\xa9 Rue, Inc  @1"), std::string::npos) << twice.err;
  EXPECT_NE(twice.err.find("12/21/26  Caf\xc3\xa9 Rue, Inc  @2"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home.File("no.txt")));
  // Naming the record settles the ambiguity, and the existing out.txt is no obstacle. Record 9
  // lies beyond the three in the file, so @9 fails.
  EXPECT_EQ(Quorvane(home.path().string(), {"export", "@2", file}).status, 0);
  EXPECT_EQ(Quorvane(home.path().string(), {"export", "@9", file}).status, 1);
}

// RFC 4180: fields split at commas, quoted ones with their "" undone.
std::vector<std::vector<std::string>> ParseCsv(const std::string& csv) {
  // Starts with one row of one empty field, so `rows.back().back()` exists from the first
  // character on.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      // Inside quotes, a doubled quote is one quote of the text and `++i` steps over its partner;
      // a single one closes the field. `"Jo ""JJ"" Smith"` thus becomes `Jo "JJ" Smith`.
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') rows.back().back() += csv[++i];
      else if (c == '"') quoted = false;
      else rows.back().back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      // Steps over the line feed, as CR and LF together end a row. Either of them alone falls
      // through to the last branch and stays in the field, so output with bare line feeds would
      // not match the rows a test wants.
      ++i;
      // The argument is a size: the new row gets one empty field for the next characters.
      rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  // The CR LF after the last record has opened a row that nothing filled. `A,B` with its line end
  // gives {A, B} and {""}, and the second is dropped here; empty input gives no rows at all.
  if (rows.back() == std::vector<std::string>(1)) rows.pop_back();
  return rows;
}

TEST_F(InvoiceCommands, ReportGivesTheReportTextOrACsvOfTheSameInvoices) {
  Outcome text = Quorvane(home.path().string(), {"report", "--from", "11/01/26", "--to", "12/20/26"});
  ASSERT_EQ(text.status, 0) << text.err;
  // The report code returns Windows-1252 with CR LF line ends, while the program prints UTF-8 with
  // plain line feeds. The text is converted and its carriage returns are removed before the two
  // are compared.
  std::string expected =
      text::AnsiToUtf8(reports::ReportText(books, "11/01/26", "12/20/26", services::PaidChoice::PaidAndUnpaid,
                                           text::TodayText()));
  expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
  EXPECT_EQ(text.out, expected);

  Outcome csv = Quorvane(home.path().string(), {"report", "--from", "11/01/26", "--to", "12/31/26", "--unpaid", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // The invoice of 12/20/26 lies in the range but is paid, so `--unpaid` drops it. Number 42 has
  // no charges and is still listed, with 0.00.
  const std::vector<std::vector<std::string>> want{
      {"Date", "Number", "Company", "Contact", "Total"},
      {"12/21/26", "42", "Caf\xc3\xa9 Rue, Inc", "Jo \"JJ\" Smith", "0.00"},
      {"11/02/26", "7", "Caf\xc3\xa9 Rue, Inc", "Jo \"JJ\" Smith", "172.50"},
  };
  EXPECT_EQ(ParseCsv(csv.out), want) << csv.out;
  // A range needs both its ends: without `--to` this is a usage error.
  EXPECT_EQ(Quorvane(home.path().string(), {"report", "--from", "11/01/26"}).status, 2);
}

// A NaN or an infinite amount in the charge file counts as 0 in the export,
// the report and its CSV, and the check names each.
TEST_F(InvoiceCommands, AnAmountThatIsNoNumberCountsAsZeroAndTheCheckSaysSo) {
  // Keeps the three charges of the fixture and adds two bad ones, so the good totals stay as they
  // were. The NaN joins the invoice that has other charges; the infinity is the only charge of the
  // second invoice.
  Write("charges.db", Join({ChargeBytes(2, 0, "Consulting", 127.5f), ChargeBytes(2, 1, "Travel", 45.0f),
                            ChargeBytes(0, 0, "Other", 1.0f), ChargeBytes(2, 2, "Broken", NAN),
                            ChargeBytes(1, 0, "Endless", -INFINITY)}));
  // Looks for "nan" and "inf" anywhere in the text, so no name or description in these books may
  // contain those letters in lower case.
  const auto noNumber = [](const std::string& text) {
    return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
  };
  const std::string file = home.File("out.txt");
  ASSERT_EQ(Quorvane(home.path().string(), {"export", "007", file}).status, 0);
  const std::string exported = testsupport::ReadFile(file);
  EXPECT_TRUE(noNumber(exported)) << exported;
  // The charge with the bad amount keeps its line in the export; only its amount counts as
  // nothing.
  EXPECT_NE(exported.find("Broken"), std::string::npos);
  // A single NaN added to a sum makes the whole sum NaN, so this total shows that the bad amount
  // was left out before adding.
  EXPECT_NE(exported.find("172.50"), std::string::npos) << exported;

  Outcome text = Quorvane(home.path().string(), {"report", "--from", "11/01/26", "--to", "12/31/26"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(noNumber(text.out)) << text.out;
  // With no choice of paid or unpaid, all three invoices count: 1.00 + 0.00 + 172.50 = 173.50.
  EXPECT_NE(text.out.find("$ 173.50"), std::string::npos) << text.out;
  Outcome csv = Quorvane(home.path().string(), {"report", "--from", "11/01/26", "--to", "12/31/26", "--unpaid", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::vector<std::string>> want{
      {"Date", "Number", "Company", "Contact", "Total"},
      {"12/21/26", "42", "Caf\xc3\xa9 Rue, Inc", "Jo \"JJ\" Smith", "0.00"},
      {"11/02/26", "7", "Caf\xc3\xa9 Rue, Inc", "Jo \"JJ\" Smith", "172.50"},
  };
  EXPECT_EQ(ParseCsv(csv.out), want) << csv.out;

  Outcome check = Quorvane(home.path().string(), {"check"});
  EXPECT_EQ(check.status, 1);
  // Charges are numbered from 1 in file order, so the two added above are 4 and 5. The check names
  // them and gives status 1, although the other commands carry on with 0.00.
  for (const char* line : {"  charge 4 has an amount that is not a number; it is shown and counted as 0.00.\n",
                           "  charge 5 has an amount that is not a number; it is shown and counted as 0.00.\n"})
    EXPECT_NE(check.out.find(line), std::string::npos) << check.out;
}

// Invoices that share a number are a finding, in the user's characters;
// a repair leaves their numbers to the user.
TEST_F(InvoiceCommands, CheckListsInvoicesThatShareANumberAndARepairLeavesThem) {
  // The literal is split because a hex escape takes every hex digit that follows it: `"\xba5"`
  // would be read as one character.
  Write("invoices.db", Join({Invoice("12/20/26", "N\xba" "5", 'P'), Invoice("12/21/26", "42", 'A'),
                             Invoice("11/02/26", "N\xba" "5", 'A')}));
  // The same number after conversion: the Windows-1252 byte \xba becomes \xc2\xba in UTF-8.
  const std::string shared = "  invoices 1, 3 share the number N\xc2\xba" "5.\n";
  Outcome check = Quorvane(home.path().string(), {"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find(home.File("invoices.db") + ": 3 records, 3 live, 0 deleted\n" + shared), std::string::npos)
      << check.out;
  // The two invoices that share a number are one problem, not two.
  EXPECT_NE(check.out.find("Problems found: 1."), std::string::npos) << check.out;

  const Bytes invoices = Read("invoices.db");
  Outcome repair = Quorvane(home.path().string(), {"check", "--repair"});
  // The repair runs to its end but the finding stays, so the status is 1, where a repair that
  // leaves nothing to look at gives 0.
  EXPECT_EQ(repair.status, 1) << repair.out << repair.err;
  // `substr(2)` cuts the two spaces of indent, because here the file's name stands between the
  // indent and the finding.
  EXPECT_NE(repair.out.find("Still to look at, which a repair does not change:\n  " + home.File("invoices.db") + ": " +
                            shared.substr(2)),
            std::string::npos)
      << repair.out;
  EXPECT_EQ(Read("invoices.db"), invoices);
}

// Every file below `dir`, by its path, with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  // Folders are entered too, so that a new empty one shows as a difference. The map sorts by path,
  // so the order in which the folder is read does not matter when two snapshots are compared.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    files[e.path().string()] = e.is_regular_file() ? testsupport::ReadFile(e.path().string()) : "(folder)";
  return files;
}

TEST_F(Commands, EveryCommandRefusesSettingsThatNameOneFileForTwoDataFiles) {
  SoundFiles();
  // The client file is clients.db by default, so this one line makes two data files share a path.
  testsupport::WriteFile(home.File("quorvan.ini"), "[Quorvane]\nInvoiceFile=clients.db\n");
  // Taken after the settings are written, so that they belong to the state that each run must
  // leave alone.
  const std::map<std::string, std::string> before = Snapshot(home.path());
  const std::string message = "quorvane: The settings name one file for two data files: ClientFile and InvoiceFile "
                              "are both " + home.File("clients.db") + ". Give each data file a file of its own in " +
                              home.File("quorvan.ini") + ".\n";
  // Lines that would write a file are given one inside the data home, where the snapshot would
  // show it.
  const std::vector<std::vector<std::string>> lines{
      {"check"},
      {"check", "--repair"},
      {"export", "1", home.File("out.txt")},
      {"report", "--from", "01/01/26", "--to", "12/31/26"},
      {"print", "1", "--pdf", home.File("out.pdf")},
      {"backup"},
  };
  for (const std::vector<std::string>& line : lines) {
    SCOPED_TRACE(line[0] + (line.size() > 1 ? " " + line[1] : ""));
    const Outcome run = Quorvane(home.path().string(), line);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err, message);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Snapshot(home.path()), before) << "nothing written";
  }
}

// Every message of a usage error, through the real program: its words,
// then the line that points to the command's help, exit status 2, nothing
// on standard output and nothing written. One line of the table for each
// kind of message, and the cases that the conventions settle.
TEST_F(Commands, EveryUsageErrorIsSaidInTheProgramsWords) {
  // One row of the table: the arguments, and the message without the pointer to the help, which
  // the loop adds itself.
  struct Case {
    std::vector<std::string> args;
    std::string said;  // the first line on standard error, whole
  };
  const std::string needsDate = " needs a date (MM/DD/YY)";
  const std::string giveDate =
      ": give MM/DD/YY (a month 1 to 12 and a day it has), or 00/00/00 or 99/99/99 for an open end";
  const std::vector<Case> cases{
      // A word that is no command, no option.
      {{"frobnicate"}, "quorvane: unknown command ‘frobnicate’"},
      {{"-V"}, "quorvane: unknown option ‘-V’"},
      {{"--bogus=1", "check"}, "quorvane: unknown option ‘--bogus’"},
      // An unknown option is named first, whatever else is missing; no
      // option is taken by an abbreviation.
      {{"report", "--fr", "01/01/26", "--to", "12/31/26"}, "quorvane report: unknown option ‘--fr’"},
      {{"report", "--to", "12/31/26", "--bogus"}, "quorvane report: unknown option ‘--bogus’"},
      {{"print", "-x", "7"}, "quorvane print: unknown option ‘-x’"},
      {{"check", "--rep"}, "quorvane check: unknown option ‘--rep’"},
      // A flag takes no value.
      {{"report", "--from", "01/01/26", "--to", "12/31/26", "--csv=no"}, "quorvane report: option ‘--csv’ takes no value"},
      {{"report", "--from", "01/01/26", "--to", "12/31/26", "--paid=no"}, "quorvane report: option ‘--paid’ takes no value"},
      {{"check", "--repair=0"}, "quorvane check: option ‘--repair’ takes no value"},
      {{"export-clients", "--vcard=0"}, "quorvane export-clients: option ‘--vcard’ takes no value"},
      {{"check", "--help=1"}, "quorvane check: option ‘--help’ takes no value"},
      {{"--version=2"}, "quorvane: option ‘--version’ takes no value"},
      // A value: never empty, never the next option.
      {{"report", "--from=", "--to", "12/31/26"}, "quorvane report: option ‘--from’" + needsDate},
      {{"report", "--from", "--to", "12/31/26"}, "quorvane report: option ‘--from’" + needsDate},
      {{"report", "--to", "12/31/26", "--from"}, "quorvane report: option ‘--from’" + needsDate},
      {{"print", "--pdf=", "1001"}, "quorvane print: option ‘--pdf’ needs a file name (or - for standard output)"},
      {{"print", "7", "--copies"}, "quorvane print: option ‘--copies’ needs a number of copies"},
      // Twice, or two that exclude each other.
      {{"export-clients", "--vcard", "--vcard"}, "quorvane export-clients: option ‘--vcard’ is given twice"},
      {{"report", "--from", "01/01/26", "--to", "12/31/26", "--paid", "--paid"},
       "quorvane report: option ‘--paid’ is given twice"},
      {{"report", "--from", "01/01/26", "--from", "02/01/26", "--to", "12/31/26"},
       "quorvane report: option ‘--from’ is given twice"},
      {{"export-clients", "--csv", "--vcard"},
       "quorvane export-clients: options ‘--csv’ and ‘--vcard’ exclude each other; give one of them"},
      // Missing, empty or one too many.
      {{"report", "--to", "12/31/26"}, "quorvane report: option ‘--from’ is missing; give it a date (MM/DD/YY)"},
      {{"import-clients"}, "quorvane import-clients: FILE is missing; give a file name (or - for standard input)"},
      {{"export"}, "quorvane export: INVOICE is missing; give an invoice number, or @N for the N-th record"},
      {{"export", "", "x.txt"}, "quorvane export: INVOICE is empty; give an invoice number, or @N for the N-th record"},
      {{"backup", ""}, "quorvane backup: DIR is empty; give a folder name"},
      {{"backup", "a", "b"}, "quorvane backup: extra operand ‘b’"},
      {{"export-clients", "a.csv", "-"}, "quorvane export-clients: extra operand ‘-’"},
      // Values the command judges.
      {{"report", "--from", "1/1/26", "--to", "12/31/26"}, "quorvane report: ‘1/1/26’ is no date for ‘--from’" + giveDate},
      {{"print", "7", "--copies", "3x"},
       "quorvane print: ‘3x’ is no number of copies for ‘--copies’: give a whole number from 1 to 99"},
      {{"print", "7", "--copies=-1"},
       "quorvane print: ‘-1’ is no number of copies for ‘--copies’: give a whole number from 1 to 99"},
      {{"backup", "-"},
       "quorvane backup: DIR cannot be ‘-’: a backup is a folder of files, which standard output cannot hold"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE("quorvane" + line);
    const Outcome run = Quorvane(home.path().string(), c.args);
    // Everything before the first colon: "quorvane report: option …" gives "quorvane report", and
    // a message with no command gives "quorvane". The pointer to the help must therefore name the
    // same command as the message.
    const std::string command = c.said.substr(0, c.said.find(':'));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.said + "\nTry ‘" + command + " --help’.\n");
    EXPECT_EQ(run.out, "");
    // The error has already been compared whole, so this also guards the table: a row that expects
    // one of these words fails as well.
    for (const char* jargon : {"required", "INT", "TEXT", "Could not convert", "Value", "At Most", "not expected"})
      EXPECT_EQ(run.err.find(jargon), std::string::npos) << jargon;
  }
  // Asked once, after all the runs; it holds only because this test puts no files into the home.
  EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing written";
}

// Where the locale's character set is not UTF-8, the quotation marks are ASCII.
TEST_F(Commands, OutsideUtf8TheQuotesAreAscii) {
  for (const char* locale : {"C", "POSIX"}) {
    SCOPED_TRACE(locale);
    // Made anew for each locale, with everything except the locale left at its default.
    app_test::RunWhere where;
    where.locale = locale;
    EXPECT_EQ(Quorvane(home.path().string(), {"report", "--fr", "1"}, where).err,
              "quorvane report: unknown option '--fr'\nTry 'quorvane report --help'.\n");
  }
  app_test::RunWhere c;
  c.locale = "C";
  // A message that belongs to no command goes through the same choice of quotation marks.
  EXPECT_EQ(Quorvane(home.path().string(), {"-V"}, c).err, "quorvane: unknown option '-V'\nTry 'quorvane --help'.\n");
}

// --help and --version work after any command, before anything that would
// be an error after them; the help ends with the manual's name, the version
// with its copyright and licence.
TEST_F(Commands, HelpAndVersionAfterAnyCommand) {
  // The number comes from the program's own header, so a new version needs no change here, while
  // the wording around it is fixed.
  const std::string version = std::string("quorvane ") + kQuorvaneVersion +
                              "\nCopyright (C) 2026 The Quorvane developers.\n"
                              "License: proprietary. All rights reserved: this program may be used, but not\n"
                              "copied or changed, by those to whom its makers have given it.\n";
  // In the last line "x" is no date and would be a usage error, but `--version` is acted on before
  // the value is judged.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--version"}, {"check", "--version"}, {"report", "--version"}, {"report", "--from", "x", "--version"}}) {
    const Outcome run = Quorvane(home.path().string(), args);
    EXPECT_EQ(run.status, 0) << args.back();
    EXPECT_EQ(run.out, version);
    EXPECT_EQ(run.err, "");
  }
  const std::string manual = "\n\nThe whole manual: man quorvane\n";
  // Each text is only the start that the help must have. A `-` for the backup folder or an unknown
  // option after `--help` would be an error by itself; the help has to win in both.
  const std::vector<std::pair<std::vector<std::string>, std::string>> helps{
      {{"--help"}, "Usage:\n  quorvane  "},
      {{"-h"}, "Usage:\n  quorvane  "},
      {{"check", "--help"}, "Usage: quorvane check [--repair]\n\n"},
      {{"print", "-h"}, "Usage: quorvane print INVOICE [--copies N] [--pdf FILE]\n\n"},
      {{"report", "--help", "--fr"}, "Usage: quorvane report --from"},
      {{"backup", "-", "--help"}, "Usage: quorvane backup [DIR]\n\n"},
  };
  for (const auto& [args, start] : helps) {
    SCOPED_TRACE(args[0] + " " + args.back());
    const Outcome run = Quorvane(home.path().string(), args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind(start, 0), 0u) << run.out;
    EXPECT_TRUE(run.out.ends_with(manual)) << run.out;
    EXPECT_EQ(run.err, "");
  }
  // After an error, --help comes too late.
  EXPECT_EQ(Quorvane(home.path().string(), {"report", "--fr", "--help"}).status, 2);
}

// The manual's exit statuses: 0 done, 1 not done, 2 a usage error.
TEST_F(Commands, TheManualsExitStatusesHold) {
  const std::string page = testsupport::ReadFile(QUORVANE_SOURCE_DIR "/docs/quorvane.1");
  const std::size_t statuses = page.find(".SH EXIT STATUS");
  ASSERT_NE(statuses, std::string::npos);
  // The search starts one character on, so that it does not find this heading again. If no section
  // follows, `find` returns npos, the count becomes huge, and `substr` stops at the end of the
  // page.
  const std::string section = page.substr(statuses, page.find(".SH", statuses + 1) - statuses);
  for (const char* said : {".B 0\nThe job is done", ".B 1\nThe job could not be done", ".B 2\nA usage error"})
    EXPECT_NE(section.find(said), std::string::npos) << said;
  SoundFiles();
  // The set from `SoundFiles` has its one finding here, so a check that ran properly still gives
  // 1.
  EXPECT_EQ(Quorvane(home.path().string(), {"check"}).status, 1) << "problems found";
  EXPECT_EQ(Quorvane(home.path().string(), {"export", "9", home.File("x.txt")}).status, 1);
  EXPECT_EQ(Quorvane(home.path().string(), {"export", "@1", home.File("x.txt")}).status, 0);
  // The same export that succeeded on the line above: an unknown option makes it a usage error,
  // even after good operands.
  EXPECT_EQ(Quorvane(home.path().string(), {"export", "@1", home.File("x.txt"), "--bogus"}).status, 2);
}

// Errors go to standard error with the system's reason; findings to
// standard output.
TEST(CommandErrors, UnreadableFilesAreErrorsWithTheirReason) {
  const testsupport::TempDir bare;  // a data home without its data files
  const std::string home = bare.path().string();
  const Outcome check = Quorvane(home, {"check"});
  EXPECT_EQ(check.status, 2);
  EXPECT_EQ(check.out, "");
  // Every file must be named: the check does not stop at the first one it cannot read.
  for (const char* file : {"clients.db", "invoices.db", "charges.db", "scharges.db"})
    EXPECT_NE(check.err.find("quorvane: the data file " + home + "/" + file +
                             " cannot be read: No such file or directory.\n"),
              std::string::npos)
        << check.err;
  testsupport::TempDir empty;
  const std::string invoices = empty.File("invoices.db");
  // These three commands stop at the invoice file and say nothing else, so the whole of standard
  // error is compared.
  const std::string missing = "quorvane: the invoice file " + invoices + " cannot be read: No such file or directory.\n";
  EXPECT_EQ(Quorvane(empty.path().string(), {"report", "--from", "01/01/26", "--to", "12/31/26"}).err, missing);
  EXPECT_EQ(Quorvane(empty.path().string(), {"export", "1001", empty.File("x")}).err, missing);
  EXPECT_EQ(Quorvane(empty.path().string(), {"print", "1001", "--pdf", empty.File("x.pdf")}).err, missing);
}

// With SIGPIPE ignored (as a program that runs us may leave it), a reader
// that went away is a failed write, said with its reason.
TEST(CommandErrors, AClosedPipeWithSigpipeIgnoredIsSaidWithItsReason) {
  // The file for the errors is kept apart from the data home that the program is given.
  testsupport::TempDir home, io;
  int fds[2];
  // The read end is closed before the fork, so the child inherits no copy of it. A copy left open
  // would count as a reader, and the write would not fail.
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);  // the reader is gone before the first write
  const std::string err = io.File("err");
  // The child only redirects its streams and then becomes the program; each of its ways out is an
  // exec or `_exit`, so it never returns into the test run.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_IGN);  // kept across exec
    ::dup2(fds[1], STDOUT_FILENO);
    // 126 here and 127 after a failed exec differ from the expected 1, so a fault in the
    // preparation is not taken for the program's answer.
    if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execl(QUORVANE_BINARY, QUORVANE_BINARY, "--help", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // The wait must come before the error file is read, since the text is sure to be complete only
  // once the program has ended.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // `WIFEXITED` comes first because the exit status means something only for a normal exit; a
  // program killed by SIGPIPE fails here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(testsupport::ReadFile(err), "quorvane: standard output could not be written: Broken pipe.\n");
}

}  // namespace
