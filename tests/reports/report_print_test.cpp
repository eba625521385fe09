// The report printed through a CUPS of the test's own: the repeated title
// lines and the listing lines on each page.
#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "services/program_state.h"
#include "tests/invoices/invoice_fixture.h"
#include "tests/print/cups_stand_in.h"

namespace {

using namespace invoices_test;
using print_test::CupsStandIn;

class ReportPrint : public InvoiceDialogs {
 protected:
  void StartCups(bool makeDefault) {
    cups = std::make_unique<CupsStandIn>(makeDefault);
    if (!cups->Running()) GTEST_SKIP() << "no CUPS of the test's own: " << cups->Why();
  }
  // 120 invoices numbered N0000 to N0119, all listed, then Print.
  void PrintReport() {
    Bytes invoices;
    for (int i = 0; i < 120; ++i) {
      char number[9];
      std::snprintf(number, sizeof number, "N%04d", i);
      const Bytes image = store_test::ImageOf(Invoice(0, "12/25/93", number, 'P'));
      invoices.insert(invoices.end(), image.begin(), image.end());
    }
    Write("invoices.db", invoices);
    PrintListedReport();
  }
  // Lists every invoice of the data files, then Print.
  void PrintListedReport() {
    Write("clients.db", Records({Client("Jo Smith", "Acme Tool Supply")}));
    main = app::CreateMainWindow();
    platform::ShowWindow(main);
    seam::OnDialog("DATE", [](Window d) {
      seam::Click(d, 204);
      seam::Click(d, 602);
      seam::Click(d, 924);
    });
    seam::OnDialog("REPORT", [this](Window d) {
      seam::Click(d, 906);
      closedAfterPrint = !d.IsShown();
    });
    seam::Click(main, app::kReportsCommand);
  }
  std::unique_ptr<CupsStandIn> cups;
  bool closedAfterPrint = false;
};

TEST_F(ReportPrint, EveryPageRepeatsTheTitleAndHoldsFiftyFiveListingLines) {
  StartCups(true);
  PrintReport();
  EXPECT_TRUE(closedAfterPrint);
  EXPECT_TRUE(seam::ShownBoxes().empty());
  const auto jobs = cups->WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Quorvane - Invoice Report");
  const print_test::PdfText pdf = print_test::ReadPdfText(jobs[0].document);
  if (pdf.pageSizes.empty()) GTEST_SKIP() << "pdftotext cannot read the printed document";
  // The listing: an empty line, the header and its rule, 120 invoices, the
  // closing rule, the total and the empty line after it: 55, 55 and 16.
  ASSERT_EQ(pdf.pageSizes.size(), 3u);
  struct PageCount {
    int titles = 0, choices = 0, headers = 0, invoices = 0, totals = 0;
    double titleY = -1, firstInvoiceY = -1;
  };
  std::vector<PageCount> pages(3);
  for (const print_test::Word& w : pdf.words) {
    ASSERT_GE(w.page, 1);
    ASSERT_LE(w.page, 3);
    PageCount& p = pages[static_cast<std::size_t>(w.page - 1)];
    if (w.text == "Date:") {
      ++p.titles;
      p.titleY = w.yMin;
    }
    if (w.text == "unpaid") ++p.choices;
    if (w.text == "Contact") ++p.headers;
    if (w.text == "Total:") ++p.totals;
    if (w.text.size() == 5 && w.text[0] == 'N') {
      if (p.invoices++ == 0) p.firstInvoiceY = w.yMin;
    }
  }
  const int invoices[] = {52, 55, 13};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pages[i].titles, 1) << "page " << i + 1;
    EXPECT_EQ(pages[i].choices, 1) << "page " << i + 1;
    EXPECT_EQ(pages[i].invoices, invoices[i]) << "page " << i + 1;
    EXPECT_EQ(pages[i].headers, i == 0 ? 1 : 0) << "page " << i + 1;
    EXPECT_EQ(pages[i].totals, i == 2 ? 1 : 0) << "page " << i + 1;
  }
  // On a later page the listing starts a blank line's space below the
  // title's two lines, at the same height on every later page.
  EXPECT_NEAR(pages[1].titleY, pages[0].titleY, 0.5);
  EXPECT_NEAR(pages[1].firstInvoiceY, pages[2].firstInvoiceY, 0.5);
  EXPECT_GT(pages[1].firstInvoiceY, pages[1].titleY);
}

TEST_F(ReportPrint, AmountsOfAHundredThousandAndMorePrintWhole) {
  StartCups(true);
  Write("invoices.db", Records({Invoice(0, "12/25/93", "BIG1", 'P'), Invoice(0, "12/26/93", "BIG2", 'P'),
                                Invoice(0, "12/27/93", "SMALL", 'P')}));
  Write("charges.db", Records({Charge(0, 0, "Machinery", 175677.84f), Charge(1, 0, "Plant", 1234567.5f),
                               Charge(2, 0, "Oil", 9.99f)}));
  PrintListedReport();
  const auto jobs = cups->WaitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u);
  const print_test::PdfText pdf = print_test::ReadPdfText(jobs[0].document);
  if (pdf.pageSizes.empty()) GTEST_SKIP() << "pdftotext cannot read the printed document";
  std::vector<std::string> words;
  double right = 0;
  for (const print_test::Word& w : pdf.words) {
    words.push_back(w.text);
    right = std::max(right, w.xMax);
  }
  for (const char* amount : {"$175677.84", "$1234567.50", "9.99"})
    EXPECT_NE(std::find(words.begin(), words.end(), amount), words.end()) << amount;
  // Every line stays on the paper.
  EXPECT_LT(right, pdf.pageSizes[0].first);
}

TEST_F(ReportPrint, NoDefaultPrinterIsAPrinterErrorAndTheReportCloses) {
  StartCups(false);
  PrintReport();
  EXPECT_TRUE(closedAfterPrint);
  ASSERT_EQ(seam::ShownBoxes().size(), 1u);
  const seam::ShownBox& box = seam::ShownBoxes()[0];
  EXPECT_EQ(box.request.text, "Printer error!");
  EXPECT_EQ(box.request.caption, "Quorvane");
  EXPECT_EQ(box.request.icon, platform::MbIcon::Stop);
  EXPECT_EQ(box.ownerTemplate, "REPORT");
}

}  // namespace
