// Real print jobs through a CUPS of the test's own: copies, pages, where
// the text stands on the paper, and envelopes, from the dialogs a user
// prints with.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/test_seam.h"
#include "print/print_preview.h"
#include "services/program_state.h"
#include "tests/print/cups_stand_in.h"
#include "tests/print/invoice_fixture.h"

namespace {

namespace seam = platform::seam;
using platform::Window;
using print_test::CupsStandIn;
using print_test::Job;
using print_test::PdfText;
using print_test::Word;

constexpr int kCopies = 101;
constexpr double kMargin = 18.0;  // points: the test queue's quarter inch
// Device units of 1/300 inch to points from the paper's corner.
double Points(int units) { return kMargin + units * 72.0 / 300.0; }

class PrintJobs : public print_test::InvoiceFiles {
 protected:
  void StartCups(bool makeDefault) {
    cups = std::make_unique<CupsStandIn>(makeDefault);
    if (!cups->Running()) GTEST_SKIP() << "no CUPS of the test's own: " << cups->Why();
    platform::Application::Ensure();
    seam::Enable();
    services::CurrentInvoice = Invoice();
  }
  void TearDown() override {
    if (main.IsAlive()) main.Destroy();
    seam::ProcessEvents();
    InvoiceFiles::TearDown();
  }
  // Print with this copies text, answering the envelope question `answer`.
  void PrintCopies(const std::string& copies, platform::MbResult answer) {
    seam::OnDialog("PRINTPREV", [copies](Window d) {
      seam::ClearText(d, kCopies);
      seam::Type(d, kCopies, copies);
      seam::Click(d, 906);
    });
    seam::AnswerMessageBox(answer);
    print::OpenPrintPreview(Window());
  }
  static const Word* WordOn(const PdfText& pdf, int page, const std::string& text) {
    for (const Word& w : pdf.words)
      if (w.page == page && w.text == text) return &w;
    return nullptr;
  }

  std::unique_ptr<CupsStandIn> cups;
  Window main;
};

TEST_F(PrintJobs, EachCopyIsAJobOfItsOwn) {
  StartCups(true);
  PrintCopies("3", platform::MbResult::No);
  std::vector<Job> jobs = cups->WaitForJobs(3);
  ASSERT_EQ(jobs.size(), 3u);
  for (const Job& job : jobs) {
    EXPECT_EQ(job.title, "Quorvane - Invoice print");
    EXPECT_EQ(job.copies, "1");
  }
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "Print an envelope for this client?");
}

// The preview opens with the focus in Copies, its "1" selected: a "2" typed
// there replaces it.
TEST_F(PrintJobs, TwoTypedOverTheCopiesOneSendsTwoJobs) {
  StartCups(true);
  std::string before, typed;
  int focused = 0;
  seam::OnDialog("PRINTPREV", [&](Window d) {
    before = d.ItemText(kCopies, 10);
    focused = d.FocusItem();
    seam::Key(d, '2');
    typed = d.ItemText(kCopies, 10);
    seam::Click(d, 906);
  });
  seam::AnswerMessageBox(platform::MbResult::No);
  print::OpenPrintPreview(Window());
  EXPECT_EQ(before, "1");
  EXPECT_EQ(focused, kCopies);
  EXPECT_EQ(typed, "2");
  EXPECT_EQ(cups->WaitForJobs(2).size(), 2u);
}

TEST_F(PrintJobs, TwentyLinesComeOutOnTwoPagesWhereTheLayoutPutsThem) {
  StartCups(true);
  WriteCharges(print_test::OneLineCharges(20));
  PrintCopies("1", platform::MbResult::No);
  std::vector<Job> jobs = cups->WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  const PdfText pdf = print_test::ReadPdfText(jobs[0].document);
  ASSERT_EQ(pdf.pageSizes.size(), 2u);
  for (const auto& [w, h] : pdf.pageSizes) {
    EXPECT_NEAR(w, 612, 0.5);  // the queue's Letter, not A4
    EXPECT_NEAR(h, 792, 0.5);
  }
  // Letter less a quarter inch all round: 2400 x 3150 units, the first
  // charge line at 688, each one-line charge 121 further down; the notice
  // a line below the line after the sixteenth, and the second page's first
  // line below its header and the gap that follows the sixteenth charge.
  struct Want {
    int page;
    const char* word;
    int x, y;  // device units of the printable area
  };
  const Want wants[] = {
      {1, "Invoice", 60, 150},  {1, "Bill", 60, 313},     {1, "Acme", 60, 378},
      {1, "Line", 60, 688},     {1, "(continued", 60, 688 + 15 * 121 + 69 + 52},
      {2, "Invoice", 60, 150},  {2, "Line", 60, 368 + 52},
  };
  for (const Want& want : wants) {
    SCOPED_TRACE(want.word);
    const Word* w = WordOn(pdf, want.page, want.word);
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->xMin, Points(want.x), 1.0);
    EXPECT_NEAR(w->yMin, Points(want.y), 1.5);
  }
  // The continued title, the page number at the right, the total on page 2.
  EXPECT_NE(WordOn(pdf, 2, "(continued)"), nullptr);
  const Word* pageNo = WordOn(pdf, 2, "Page");
  ASSERT_NE(pageNo, nullptr);
  EXPECT_GT(pageNo->xMin, 400);
  EXPECT_NEAR(pageNo->yMin, Points(150 + 57), 1.5);
  EXPECT_NE(WordOn(pdf, 2, "Total"), nullptr);
  EXPECT_EQ(WordOn(pdf, 1, "Total"), nullptr);
  // Sixteen lines on the first page, four on the second.
  int first = 0, second = 0;
  for (const Word& w : pdf.words)
    if (w.text == "Line") ++(w.page == 1 ? first : second);
  EXPECT_EQ(first, 16);
  EXPECT_EQ(second, 4);
  // Courier at ten characters to the inch: 80 columns of 30 units.
  const Word* amount = nullptr;
  for (const Word& w : pdf.words)
    if (w.page == 1 && w.text == "$") amount = &w;
  ASSERT_NE(amount, nullptr);
  EXPECT_NEAR(amount->xMin, Points(60 + 61 * 30), 1.5);
}

// `quorvane print`, as a user runs it: the real program, without a window.
int RunPrintCommand(const std::string& home, std::vector<std::string> args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QUORVANE_HOME", home.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(QUORVANE_BINARY), const_cast<char*>("print")};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(QUORVANE_BINARY, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PrintJobs, ThePrintCommandPrintsTheJobsAndItsPdfHoldsTheSamePages) {
  StartCups(true);
  WriteCharges(print_test::OneLineCharges(20));
  store::InvoiceRecord deleted;
  deleted.ClientNumber = -1;
  store_test::WriteFile(home.path() / "invoices.db",
                        store_test::Join({store_test::ImageOf(deleted), store_test::ImageOf(Invoice())}));
  ASSERT_EQ(RunPrintCommand(home.path().string(), {"1234", "--copies", "2"}), 0);
  std::vector<Job> jobs = cups->WaitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  for (const Job& job : jobs) EXPECT_EQ(job.title, "Quorvane - Invoice print");

  const std::string pdfPath = home.File("invoice.pdf");
  ASSERT_EQ(RunPrintCommand(home.path().string(), {"@2", "--pdf", pdfPath}), 0);
  const PdfText printed = print_test::ReadPdfText(jobs[0].document);
  const PdfText pdf = print_test::ReadPdfText(pdfPath);
  ASSERT_EQ(pdf.pageSizes, printed.pageSizes);
  ASSERT_EQ(pdf.words.size(), printed.words.size());
  ASSERT_FALSE(pdf.words.empty());
  for (std::size_t i = 0; i < pdf.words.size(); ++i) {
    EXPECT_EQ(pdf.words[i].text, printed.words[i].text);
    EXPECT_EQ(pdf.words[i].page, printed.words[i].page);
    EXPECT_NEAR(pdf.words[i].xMin, printed.words[i].xMin, 0.1) << pdf.words[i].text;
    EXPECT_NEAR(pdf.words[i].yMin, printed.words[i].yMin, 0.1) << pdf.words[i].text;
  }
}

TEST_F(PrintJobs, AnEnvelopeFromTheClientListIsALandscapeTenWithManualFeed) {
  StartCups(true);
  main = app::CreateMainWindow();
  platform::ShowWindow(main);
  seam::OnDialog("SELECTCLIENT", [](Window d) {
    seam::SelectItem(d, 100, 0);
    seam::Click(d, 914);
    seam::Click(d, 905);
  });
  seam::OnDialog("PRINTENVELOPE", [](Window e) { seam::Click(e, 100); });
  seam::Click(main, app::kClientsCommand);
  std::vector<Job> jobs = cups->WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Quorvane - Envelope print");
  EXPECT_NE((" " + jobs[0].options + " ").find(" InputSlot=EnvManual "), std::string::npos) << jobs[0].options;
  const PdfText pdf = print_test::ReadPdfText(jobs[0].document);
  ASSERT_EQ(pdf.pageSizes.size(), 1u);
  EXPECT_NEAR(pdf.pageSizes[0].first, 684, 0.5);  // 9 1/2 inches across
  EXPECT_NEAR(pdf.pageSizes[0].second, 297, 0.5);  // 4 1/8 inches down
  // The printable area is 1087 high: h = 1087 / 17 - 5 = 58, and with no
  // return address the address starts 5 + 5 * 58 down, at x 1025.
  const Word* company = WordOn(pdf, 1, "Acme");
  ASSERT_NE(company, nullptr);
  EXPECT_NEAR(company->xMin, Points(1025), 1.0);
  EXPECT_NEAR(company->yMin, Points(5 + 5 * 58), 1.5);
  EXPECT_TRUE(seam::ShownBoxes().empty());
  // The envelope settings were that job's only: an invoice after it is on
  // the queue's Letter paper from its own tray.
  main.Destroy();
  PrintCopies("1", platform::MbResult::No);
  jobs = cups->WaitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[1].options.find("InputSlot"), std::string::npos) << jobs[1].options;
  const PdfText invoice = print_test::ReadPdfText(jobs[1].document);
  ASSERT_FALSE(invoice.pageSizes.empty());
  EXPECT_NEAR(invoice.pageSizes[0].first, 612, 0.5);
  EXPECT_NEAR(invoice.pageSizes[0].second, 792, 0.5);
}

TEST_F(PrintJobs, AfterPrintingYesPrintsAnEnvelopeForTheInvoicesClient) {
  StartCups(true);
  WriteClients({print_test::Client("Ann Archer", "Acme"), print_test::Client("Bo Bell", "Bell Inc")});
  services::CurrentInvoice.ClientNumber = 1;
  services::EnvelopeClient = 0;
  seam::OnDialog("PRINTENVELOPE", [](Window e) { seam::Click(e, 100); });
  PrintCopies("1", platform::MbResult::Yes);
  std::vector<Job> jobs = cups->WaitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].title, "Quorvane - Invoice print");
  EXPECT_EQ(jobs[1].title, "Quorvane - Envelope print");
  const PdfText pdf = print_test::ReadPdfText(jobs[1].document);
  EXPECT_NE(WordOn(pdf, 1, "Bell"), nullptr);
  EXPECT_EQ(WordOn(pdf, 1, "Acme"), nullptr);
}

TEST_F(PrintJobs, NoDefaultDestinationIsAPrinterErrorAndStillTheEnvelopeQuestion) {
  StartCups(false);
  PrintCopies("2", platform::MbResult::No);
  ASSERT_EQ(seam::ShownBoxes().size(), 2u);
  EXPECT_EQ(seam::ShownBoxes()[0].request.text, "Printer error!");
  EXPECT_EQ(seam::ShownBoxes()[1].request.text, "Print an envelope for this client?");
  EXPECT_TRUE(cups->WaitForJobs(0).empty());
}

}  // namespace
