// overdue, statement and mail run as a user runs them: the real program on
// the books across the change of century (century_books.h), a private
// cupsd, and stand-in mail programs that record what they were given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/accounts/century_books.h"
#include "tests/app/program_run.h"
#include "tests/print/cups_stand_in.h"
#include "tests/support/temp_dir.h"

namespace accounts_test {
namespace {

using app_test::Outcome;
using app_test::Quorvane;
namespace fs = std::filesystem;

// Splits at line feeds and keeps empty lines, so that the tests can count on fixed indexes.
// "a\n\nb\n" gives "a", "" and "b": a closing line feed adds no empty line, while a last line
// without one is still kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  if (at < text.size()) lines.push_back(text.substr(at));
  return lines;
}

// The text of a PDF as pdftotext lays it out; nothing when it cannot.
std::string PdfText(const fs::path& pdf) {
  const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
  // The pointer closes the pipe with pclose on every way out. A failing pdftotext has its message
  // thrown away and its exit status is not looked at, so it shows as an empty text.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return {};
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
  return text;
}

// Words and runs of blanks as one blank: pdftotext's layout spaces columns
// as the page's faces place them.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Drops a blank at the start of the text, at the start of a line or after another blank. "
    // Total   due \n" becomes "Total due\n".
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
    // Runs are already down to one blank here, so taking off one is enough to clear the end of the
    // line.
    if (c == '\n' && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  return out;
}

// The shell gives a status other than 0 when the program is not found, so this also answers for a
// missing one. Callers then skip the test or leave out only the checks on the PDF's text.
bool HasPdftotext() { return std::system("pdftotext -v >/dev/null 2>&1") == 0; }

// Gives a test its own home folder with freshly written books, so that one test may change the
// settings or leave files behind without touching the next.
class GettingPaid : public ::testing::Test {
 protected:
  void SetUp() override { WriteCenturyBooks(home.path()); }
  Outcome Run(std::vector<std::string> args, std::vector<std::string> environment = {}) {
    app_test::RunWhere where;
    where.environment = std::move(environment);
    return Quorvane(home.path().string(), std::move(args), where);
  }
  testsupport::TempDir home;
};

TEST_F(GettingPaid, OverdueGivesTheBucketsWorkedOutByHand) {
  // The day is given on the command line, so the days past due do not move with the clock.
  const Outcome run = Run({"overdue", "--as-of", "01/03/27", "--terms", "30"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 11u) << run.out;
  EXPECT_EQ(lines[1], "Unpaid invoices due 30 days after their date, by days past due");
  EXPECT_EQ(lines[4], " Client                     Current     1-30    31-60    61-90  Over 90    Total");
  EXPECT_EQ(lines[6], " Acme Tool Supply             50.00   200.00                     120.00   370.00");
  EXPECT_EQ(lines[7], " Cole & Sons                                                      40.00    40.00");
  EXPECT_EQ(lines[8], " Bo Bell                                        75.50   300.00            375.50");
  EXPECT_EQ(lines[10], " Total                        50.00   200.00    75.50   300.00   160.00   785.50");

  // No terms are given here and the settings name none, yet the sums are those of 30 days, which
  // pins the default. It also covers the option written with an equals sign. Unlike the listing,
  // the CSV writes empty buckets as 0.00, has no total row and shows the client's position plus 1
  // as its number.
  const Outcome csv = Run({"overdue", "--as-of=01/03/27", "--csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "Client,Company,Contact,Oldest,Current,1-30,31-60,61-90,Over 90,Total Due\r\n"
            "1,Acme Tool Supply,Jo Smith,12/15/99,50.00,200.00,0.00,0.00,120.00,370.00\r\n"
            "3,Cole & Sons,Cy Cole,01/03/00,0.00,0.00,0.00,0.00,40.00,40.00\r\n"
            "2,,Bo Bell,10/01/26,0.00,0.00,75.50,300.00,0.00,375.50\r\n");
}

TEST_F(GettingPaid, TheTermsComeFromTheSettingsUnlessGiven) {
  // Opened to append, so the line joins the section that the settings file ends with.
  std::ofstream(home.File("quorvan.ini"), std::ios::app) << "PaymentTerms=0\r\n";
  const std::vector<std::string> onReceipt = Lines(Run({"overdue", "--as-of", "01/03/27"}).out);
  ASSERT_GE(onReceipt.size(), 11u);
  EXPECT_EQ(onReceipt[1], "Unpaid invoices due on receipt, by days past due");
  // With 0 days the invoices are due 30 days sooner and so 30 days later past due: 00001003 goes
  // from -6 to 24, 00001002 from 14 to 44, 00001005 from 33 to 63 and 00001004 from 64 to 94. Over
  // 90 is then 120.00 + 40.00 + 300.00 = 460.00, and the total stays 785.50.
  EXPECT_EQ(onReceipt[10], " Total                         0.00    50.00   200.00    75.50   460.00   785.50");
  // The settings still say 0 here, so getting the 30-day sums back shows that the option wins over
  // them.
  EXPECT_EQ(Lines(Run({"overdue", "--as-of", "01/03/27", "--terms", "30"}).out)[10],
            " Total                        50.00   200.00    75.50   300.00   160.00   785.50");
}

TEST_F(GettingPaid, AClientIsNamedByNumberNameOrCompanyAndAnAmbiguousOneIsRefused) {
  // Upper and lower case do not matter, and a part of a name is enough when it fits one client, as
  // "cole" does. "o" fits several, so the command lists them with their numbers. "dunn ltd" is
  // found but owes nothing, as its one invoice is dated 01/10/27, after the day asked for; that is
  // a success and not an error.
  const struct {
    const char* client;
    int status;
    const char* says;  // on standard output when 0, else on standard error
  } cases[] = {
      {"1", 0, "Acme Tool Supply\n12 Main Street"},
      {"ACME TOOL SUPPLY", 0, "Attention: Jo Smith"},
      {"bo bell", 0, " 00001004  10/01/26  10/31/26             64      300.00"},
      {"cole", 0, " 00001007  01/03/00  02/02/00           9832       40.00"},
      {"dunn ltd", 0, " No invoice is owed."},
      {"o", 1, "several clients match o; name one by its number:\n  1  Acme Tool Supply  (Jo Smith)\n  2  Bo Bell\n"},
      {"Zed", 1, "no client is named Zed."},
      {"4", 1, "no client has the number 4."},  // the deleted one
  };
  for (const auto& c : cases) {
    const Outcome run = Run({"statement", c.client, "--as-of", "01/03/27"});
    EXPECT_EQ(run.status, c.status) << c.client << run.err;
    // A refusal must be told on standard error, so the text is sought only in the stream that
    // belongs to the expected status.
    EXPECT_NE((c.status == 0 ? run.out : run.err).find(c.says), std::string::npos) << c.client << "\n" << run.out << run.err;
  }
}

TEST_F(GettingPaid, AStatementAsAPdfReadsAsAStatement) {
  if (!HasPdftotext()) GTEST_SKIP() << "pdftotext is not installed";
  const Outcome run = Run({"statement", "Acme Tool Supply", "--as-of", "01/03/27", "--pdf", home.File("acme.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Squeezing turns the laid-out columns into single blanks, so the table rows can be compared as
  // plain text whatever the widths.
  const std::string text = Squeezed(PdfText(home.File("acme.pdf")));
  // 00001003 is 6 days short of its due date, and the statement says "not yet due" where the
  // header's table has -6. The texts are sought one by one, so their order on the page is not
  // checked.
  for (const char* line : {"Quorvane Supply Co.\n", "Statement as of 01/03/27\n", "To:\nAcme Tool Supply\n",
                           "Attention: Jo Smith\n", "Invoices are due 30 days after their date.\n",
                           "Invoice# Date Due Days past due Amount\n", "00001001 12/15/99 01/14/00 9851 120.00\n",
                           "00001002 11/20/26 12/20/26 14 200.00\n", "00001003 12/10/26 01/09/27 not yet due 50.00\n",
                           "Current 1-30 31-60 61-90 Over 90\n", "50.00 200.00 0.00 0.00 120.00\n",
                           "Total due: $370.00\n", "is our final reminder"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(GettingPaid, AStatementPrintsThroughCups) {
  print_test::CupsStandIn cups(true);
  if (!cups.Running()) GTEST_SKIP() << "no CUPS of the test's own: " << cups.Why();
  // Client 2 has no company, so the statement has to be addressed to the contact, Bo Bell.
  const Outcome run = Run({"statement", "2", "--as-of", "01/03/27", "--print"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<print_test::Job> jobs = cups.WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Quorvane - Statement");
  // Returns instead of skipping, because the job's count and title have already been checked.
  if (!HasPdftotext()) return;
  const std::string text = Squeezed(PdfText(jobs[0].document));
  EXPECT_NE(text.find("Statement as of 01/03/27\n"), std::string::npos) << text;
  EXPECT_NE(text.find("To:\nBo Bell\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Total due: $375.50\n"), std::string::npos) << text;
}

// A desktop of the test's own: a private XDG folder whose mailto: handler
// is a stand-in that writes its arguments, one a line, into a file; a
// display named, as xdg-open wants one; no desktop named, so that xdg-email
// goes its generic way.
class MailDesktop : public GettingPaid {
 protected:
  // A skip in SetUp keeps the test's body from running, so the tests below need no check of their
  // own for xdg-utils.
  void SetUp() override {
    GettingPaid::SetUp();
    if (std::system("xdg-email --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdg-utils is not installed";
    fs::create_directories(desktop.path() / "data/applications");
    fs::create_directories(desktop.path() / "config");
    fs::create_directories(desktop.path() / "bin");
    fs::create_directories(desktop.path() / "runtime");
    // The XDG rules want a runtime folder that only its owner can enter.
    fs::permissions(desktop.path() / "runtime", fs::perms::owner_all);
  }
  // A program in the private bin folder that records its arguments, each
  // ended by a NUL (a message's body has line breaks).
  void StandIn(const std::string& name) {
    const fs::path program = desktop.path() / "bin" / name;
    // The shell's printf uses its format again for each argument, which is how all of them get
    // their NUL. The file is written anew on a run, so it holds the last call only. The stream is
    // a temporary that closes at the end of this statement, before the script can be started.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << Recorded().string() << "'\n";
    fs::permissions(program, fs::perms::owner_all);
  }
  // Registers a desktop entry as the mailto: handler.
  void Handler(const std::string& id, const std::string& exec, const std::string& categories = "Office;Email;") {
    std::ofstream(desktop.path() / "data/applications" / id)
        << "[Desktop Entry]\nType=Application\nName=" << id.substr(0, id.find('.')) << "\nExec=" << exec
        << "\nCategories=" << categories << "\nMimeType=x-scheme-handler/mailto;\n";
    std::ofstream(desktop.path() / "config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/mailto=" << id << "\n";
  }
  std::vector<std::string> Environment() const {
    const std::string d = desktop.path().string();
    return {"DISPLAY=:99", "XDG_CURRENT_DESKTOP=", "DESKTOP_SESSION=", "KDE_FULL_SESSION=", "GNOME_DESKTOP_SESSION_ID=",
            "MAILER=", "BROWSER=", "XDG_DATA_HOME=" + d + "/data", "XDG_DATA_DIRS=" + d + "/nothing",
            "XDG_CONFIG_HOME=" + d + "/config", "XDG_CONFIG_DIRS=" + d + "/nothing",
            "XDG_RUNTIME_DIR=" + d + "/runtime", "PATH=" + d + "/bin:/usr/bin:/bin"};
  }
  fs::path Recorded() const { return desktop.path() / "recorded"; }
  // Reads up to each NUL, so line breaks stay inside an argument. Without a recording the list is
  // empty.
  std::vector<std::string> RecordedArguments() const {
    std::ifstream in(Recorded());
    std::vector<std::string> args;
    for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
    return args;
  }
  testsupport::TempDir desktop;
};

// "%XX" back to its byte.
std::string Unescaped(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Two characters must follow the percent sign, and they are taken to be hex digits: "%40"
    // gives "@", while a "%4" that ends the text is copied as it stands.
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The first parameter follows "?" and later ones "&", so both are tried; with the separator in
// front, a name cannot match the tail of a longer one. The result is empty when the parameter is
// absent.
std::string Parameter(const std::string& mailto, const std::string& name) {
  const std::size_t at = mailto.find((mailto.find('?' + name + '=') != std::string::npos ? "?" : "&") + name + "=");
  if (at == std::string::npos) return {};
  const std::size_t from = at + name.size() + 2;
  // The value is cut at the next "&" before it is unescaped, so an escaped one inside it does not
  // end it early. For the last parameter nothing is found, and substr stops at the end of the
  // text.
  return Unescaped(mailto.substr(from, mailto.find('&', from) - from));
}

TEST_F(MailDesktop, AnInvoiceOpensTheMailProgramWithThePdfAttachedAndTheClientsAddress) {
  StandIn("mail-stand-in");
  Handler("stand-in-mail.desktop", "mail-stand-in %u");
  // The number is typed without its leading zeros and must still find 00001001.
  const Outcome run = Run({"mail", "1001"}, Environment());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> args = RecordedArguments();
  ASSERT_EQ(args.size(), 1u);
  const std::string& mailto = args[0];
  EXPECT_TRUE(mailto.starts_with("mailto:jo@acme.example?")) << mailto;
  EXPECT_EQ(Parameter(mailto, "subject"), "Invoice 00001001 from Quorvane Supply Co.");
  EXPECT_NE(Parameter(mailto, "body").find("invoice 00001001 of 12/15/99 for $120.00, due 01/14/00"), std::string::npos)
      << Parameter(mailto, "body");
  const fs::path pdf = Parameter(mailto, "attach");
  EXPECT_EQ(pdf.filename(), "Invoice-00001001.pdf");
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  // In a folder of the runtime folder that only the user enters.
  EXPECT_EQ(pdf.parent_path().parent_path(), desktop.path() / "runtime/quorvane");
  // The mask leaves only the read, write and enter bits, so special bits on a folder do not
  // disturb the comparison.
  EXPECT_EQ(fs::status(pdf.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(pdf.parent_path().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_NE(run.out.find("A new message to jo@acme.example is open in stand-in-mail"), std::string::npos) << run.out;
  if (HasPdftotext()) {
    const std::string text = Squeezed(PdfText(pdf));
    EXPECT_NE(text.find("Invoice #00001001"), std::string::npos) << text;
    EXPECT_NE(text.find("Total $ 120.00"), std::string::npos) << text;
  }
}

TEST_F(MailDesktop, ThunderbirdGetsItsOwnComposeWithTheAttachment) {
  StandIn("thunderbird");
  Handler("thunderbird.desktop", "thunderbird %u");
  // The address given here differs from the one in the client's notes, so the check on "to=" below
  // shows that the option wins.
  const Outcome run = Run({"mail", "--statement", "Acme Tool Supply", "--as-of", "01/03/27", "--to", "ap@acme.example"},
                          Environment());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> args = RecordedArguments();
  // The desktop entry asks for one "%u", yet two arguments must arrive: the program is to start
  // Thunderbird with its own arguments, not through the entry's line.
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], "-compose");
  const std::string& value = args[1];
  EXPECT_TRUE(value.starts_with("to='ap@acme.example',subject='Statement from Quorvane Supply Co.',body='Hello,"))
      << value;
  // The folder's name is compared only as far as "mail-", as the rest of it is not fixed.
  const std::string attachment = "attachment='file://" + (desktop.path() / "runtime/quorvane/mail-").string();
  ASSERT_NE(value.find(attachment), std::string::npos) << value;
  const std::size_t from = value.find("file://") + 7;
  const fs::path pdf = Unescaped(value.substr(from, value.rfind('\'') - from));
  EXPECT_EQ(pdf.filename(), "Statement-2027-01-03.pdf");
  EXPECT_TRUE(fs::exists(pdf)) << pdf;
}

TEST_F(MailDesktop, WithoutAMailProgramThePdfIsKeptAndItsPathTold) {
  // The order matters: the case without a handler comes first because the entry made for the
  // browser stays on the desktop afterwards. The browser's categories lack Email, which sets it
  // apart from the handlers of the tests above.
  const struct {
    const char* what;
    const char* handler;  // none: no mailto: handler
    const char* categories;
    const char* says;
  } cases[] = {
      {"no handler", nullptr, "", "No mail program: no program is set to open e-mail"},
      {"a web browser", "browser.desktop", "Network;WebBrowser;", "No mail program that takes attachments"},
  };
  for (const auto& c : cases) {
    if (c.handler) {
      StandIn("browser");
      Handler(c.handler, "browser %u", c.categories);
    }
    const Outcome run = Run({"mail", "@1"}, Environment());
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    const std::size_t at = run.err.find("The PDF is ");
    ASSERT_NE(at, std::string::npos) << run.err;
    // 11 is the length of "The PDF is ", and the path ends where ", to attach" begins.
    const std::string path = run.err.substr(at + 11, run.err.find(", to attach") - at - 11);
    EXPECT_TRUE(fs::exists(path)) << c.what << ": " << path;
    // No recording means that the browser was not started with a message it could not attach to.
    EXPECT_FALSE(fs::exists(Recorded())) << c.what;
  }
}

TEST_F(GettingPaid, MailsCommandLineIsChecked) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"mail"}, "INVOICE is missing"},
      {{"mail", "1001", "--statement", "1"}, "extra operand"},
      {{"mail", "1001", "--as-of", "01/03/27"}, "goes only with"},
      {{"mail", "1001", "--to", "not an address"}, "is no e-mail address for"},
      {{"statement", "1", "--terms", "-1"}, "is no number of days for"},
      {{"overdue", "--terms", "3651"}, "is no number of days for"},
      {{"overdue", "--as-of", "99/99/99"}, "is no date for"},
      {{"statement", "1", "--pdf", "x.pdf", "--print"}, "exclude each other"},
  };
  // Status 2 stands for a command line that is refused, apart from the 1 of a command that was
  // understood but could not be done.
  for (const auto& c : cases) {
    const Outcome run = Run(c.args);
    EXPECT_EQ(run.status, 2) << c.args.size() << " " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace accounts_test
