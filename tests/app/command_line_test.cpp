// The program's commands, run as a user runs them: the real executable in a
// data home of its own, its output and exit status.
#include <gtest/gtest.h>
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

class Commands : public ::testing::Test {
 protected:
  void Write(const char* file, const Bytes& bytes) { WriteFile(home.path() / file, bytes); }
  Bytes Read(const char* file) { return ReadFile(home.path() / file); }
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
  Write("invoices.db", InvoiceBytes(0));
  Outcome sound = Quorvane(home.path().string(), {"check"});
  EXPECT_EQ(sound.status, 0) << sound.out << sound.err;
  EXPECT_NE(sound.out.find("invoices.db: 1 record, 1 live, 0 deleted"), std::string::npos) << sound.out;
  EXPECT_NE(sound.out.find("The data files are sound."), std::string::npos);

  SoundFiles();
  Outcome damaged = Quorvane(home.path().string(), {"check"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.out.find("invoice 2 belongs to client 2, which is deleted."), std::string::npos) << damaged.out;

  std::filesystem::remove(home.path() / "charges.db");
  EXPECT_EQ(Quorvane(home.path().string(), {"check"}).status, 2);
}

TEST_F(Commands, RepairBacksUpFirstThenLeavesASoundSet) {
  SoundFiles();
  Write("charges.db", Join({ChargeBytes(0, 0), ChargeBytes(0, 2), ChargeBytes(1, 0)}));
  const std::vector<Bytes> before{Read("clients.db"), Read("invoices.db"), Read("charges.db"), Read("scharges.db")};
  Outcome repair = Quorvane(home.path().string(), {"check", "--repair"});
  EXPECT_EQ(repair.status, 0) << repair.out << repair.err;
  EXPECT_NE(repair.out.find("1 invoices of no client deleted, 1 charges of no invoice deleted"), std::string::npos)
      << repair.out;
  EXPECT_EQ(Quorvane(home.path().string(), {"check"}).status, 0);

  std::vector<std::filesystem::path> folders;
  for (const auto& e : std::filesystem::directory_iterator(home.path() / "backups")) folders.push_back(e.path());
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].filename().string().rfind("repair-", 0), 0u);
  const char* names[] = {"clients.db", "invoices.db", "charges.db", "scharges.db"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadFile(folders[0] / names[i]), before[i]) << names[i];
}

TEST_F(Commands, RepairRefusesWhileTheProgramRuns) {
  SoundFiles();
  const Bytes invoices = Read("invoices.db");
  Outcome repair;
  {
    const app_test::RunningProgram program(home.path().string());
    repair = Quorvane(home.path().string(), {"check", "--repair"});
  }
  EXPECT_EQ(repair.status, 2);
  EXPECT_EQ(repair.err, "quorvane: the data home " + home.path().string() +
                            " is in use by Quorvane or by another repair or import; wait for it to end, or close it.\n");
  EXPECT_EQ(Read("invoices.db"), invoices);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "backups"));
}

TEST_F(Commands, BackupCopiesTheDataFilesAndTheSettings) {
  SoundFiles();
  testsupport::WriteFile(home.File("quorvan.ini"), "[Quorvane]\nNoteLine=Thanks\n");
  testsupport::TempDir elsewhere;
  Outcome backup = Quorvane(home.path().string(), {"backup", elsewhere.path().string()});
  ASSERT_EQ(backup.status, 0) << backup.err;
  const std::filesystem::path folder = backup.out.substr(0, backup.out.find('\n'));
  EXPECT_EQ(folder.parent_path(), elsewhere.path());
  EXPECT_EQ(ReadFile(folder / "invoices.db"), Read("invoices.db"));
  EXPECT_EQ(testsupport::ReadFile((folder / "quorvan.ini").string()), "[Quorvane]\nNoteLine=Thanks\n");
}

class InvoiceCommands : public Commands {
 protected:
  void SetUp() override {
    store::ClientRecord client;
    store::SetText(client.Name, "Jo \"JJ\" Smith");
    store::SetText(client.Company, "Caf\xe9 Rue, Inc");
    Write("clients.db", ImageOf(client));
    Write("invoices.db", Join({Invoice("12/20/26", "00000042", 'P'), Invoice("12/21/26", "42", 'A'),
                               Invoice("11/02/26", "7", 'A')}));
    Write("charges.db", Join({ChargeBytes(2, 0, "Consulting", 127.5f), ChargeBytes(2, 1, "Travel", 45.0f),
                              ChargeBytes(0, 0, "Other", 1.0f)}));
    Write("scharges.db", {});
    // The expected texts come from the program's own code, on the same files.
    books = {home.File("clients.db"), home.File("invoices.db"), home.File("charges.db"), home.File("scharges.db")};
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
  }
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
  Outcome ok = Quorvane(home.path().string(), {"export", "007", file});
  ASSERT_EQ(ok.status, 0) << ok.err;
  store::InvoiceRecord invoice;
  store::ReadInvoice(books, 2, invoice);
  EXPECT_EQ(testsupport::ReadFile(file), print::InvoiceExportText(books, invoice));

  Outcome twice = Quorvane(home.path().string(), {"export", "42", home.File("no.txt")});
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.err.find("12/20/26  Caf\xc3\xa9 Rue, Inc  @1"), std::string::npos) << twice.err;
  EXPECT_NE(twice.err.find("12/21/26  Caf\xc3\xa9 Rue, Inc  @2"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home.File("no.txt")));
  EXPECT_EQ(Quorvane(home.path().string(), {"export", "@2", file}).status, 0);
  EXPECT_EQ(Quorvane(home.path().string(), {"export", "@9", file}).status, 1);
}

// RFC 4180: fields split at commas, quoted ones with their "" undone.
std::vector<std::vector<std::string>> ParseCsv(const std::string& csv) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') rows.back().back() += csv[++i];
      else if (c == '"') quoted = false;
      else rows.back().back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      ++i;
      rows.emplace_back(1);
    } else {
      rows.back().back() += c;
    }
  }
  if (rows.back() == std::vector<std::string>(1)) rows.pop_back();
  return rows;
}

TEST_F(InvoiceCommands, ReportGivesTheReportTextOrACsvOfTheSameInvoices) {
  Outcome text = Quorvane(home.path().string(), {"report", "--from", "11/01/26", "--to", "12/20/26"});
  ASSERT_EQ(text.status, 0) << text.err;
  std::string expected =
      text::AnsiToUtf8(reports::ReportText(books, "11/01/26", "12/20/26", services::PaidChoice::PaidAndUnpaid,
                                           text::TodayText()));
  expected.erase(std::remove(expected.begin(), expected.end(), '\r'), expected.end());
  EXPECT_EQ(text.out, expected);

  Outcome csv = Quorvane(home.path().string(), {"report", "--from", "11/01/26", "--to", "12/31/26", "--unpaid", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::vector<std::string>> want{
      {"Date", "Number", "Company", "Contact", "Total"},
      {"12/21/26", "42", "Caf\xc3\xa9 Rue, Inc", "Jo \"JJ\" Smith", "0.00"},
      {"11/02/26", "7", "Caf\xc3\xa9 Rue, Inc", "Jo \"JJ\" Smith", "172.50"},
  };
  EXPECT_EQ(ParseCsv(csv.out), want) << csv.out;
  EXPECT_EQ(Quorvane(home.path().string(), {"report", "--from", "11/01/26"}).status, 2);
}

// A NaN or an infinite amount in the charge file counts as 0 in the export,
// the report and its CSV, and the check names each.
TEST_F(InvoiceCommands, AnAmountThatIsNoNumberCountsAsZeroAndTheCheckSaysSo) {
  Write("charges.db", Join({ChargeBytes(2, 0, "Consulting", 127.5f), ChargeBytes(2, 1, "Travel", 45.0f),
                            ChargeBytes(0, 0, "Other", 1.0f), ChargeBytes(2, 2, "Broken", NAN),
                            ChargeBytes(1, 0, "Endless", -INFINITY)}));
  const auto noNumber = [](const std::string& text) {
    return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
  };
  const std::string file = home.File("out.txt");
  ASSERT_EQ(Quorvane(home.path().string(), {"export", "007", file}).status, 0);
  const std::string exported = testsupport::ReadFile(file);
  EXPECT_TRUE(noNumber(exported)) << exported;
  EXPECT_NE(exported.find("Broken"), std::string::npos);
  EXPECT_NE(exported.find("172.50"), std::string::npos) << exported;

  Outcome text = Quorvane(home.path().string(), {"report", "--from", "11/01/26", "--to", "12/31/26"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(noNumber(text.out)) << text.out;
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
  for (const char* line : {"  charge 4 has an amount that is not a number; it is shown and counted as 0.00.\n",
                           "  charge 5 has an amount that is not a number; it is shown and counted as 0.00.\n"})
    EXPECT_NE(check.out.find(line), std::string::npos) << check.out;
}

// Every file below `dir`, by its path, with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    files[e.path().string()] = e.is_regular_file() ? testsupport::ReadFile(e.path().string()) : "(folder)";
  return files;
}

TEST_F(Commands, EveryCommandRefusesSettingsThatNameOneFileForTwoDataFiles) {
  SoundFiles();
  testsupport::WriteFile(home.File("quorvan.ini"), "[Quorvane]\nInvoiceFile=clients.db\n");
  const std::map<std::string, std::string> before = Snapshot(home.path());
  const std::string message = "quorvane: The settings name one file for two data files: ClientFile and InvoiceFile "
                              "are both " + home.File("clients.db") + ". Give each data file a file of its own in " +
                              home.File("quorvan.ini") + ".\n";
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

TEST_F(Commands, HelpVersionAndUnknownCommands) {
  EXPECT_EQ(Quorvane(home.path().string(), {"--version"}).out, std::string("quorvane ") + kQuorvaneVersion + "\n");
  Outcome help = Quorvane(home.path().string(), {"check", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: quorvane check [--repair]", 0), 0u);
  Outcome unknown = Quorvane(home.path().string(), {"frobnicate"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown command"), std::string::npos);
}

}  // namespace
