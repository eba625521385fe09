// The statement on the printer (a recording one): its lines on pages,
// each later page with its continuation header and the column header, the
// closing lines together, nothing below the printable area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/draw_statement.h"
#include "platform/recording_dc.h"
#include "text/text_format.h"

namespace {

// Builds a statement with a chosen number of equal invoices, draws it into a recording device
// context and checks the recorded calls instead of paper. For the printed cases the recording is
// regrouped into one list of text calls per page, which the tests then search for headers, invoice
// rows and closing lines. The preview case skips that grouping and reads the calls straight from
// its own context.
constexpr int kWidth = 2400, kHeight = 3150;  // Letter at 300 dpi, less the margins

// Amounts, bucket and total grow together, so the totals expected by the tests follow from the
// count: 3 invoices give $30.00, 90 give $900.00. Numbers run upward from 00001001, which lets a
// test check order as well as presence.
accounts::StatementDocument Statement(int invoices) {
  accounts::StatementDocument s;
  s.letterhead = {"Quorvane Supply Co.", "1 Market Square"};
  s.to.lines = {"Acme Tool Supply", "12 Main Street", "Springfield, IL  62704"};
  s.to.attention = "Attention: Jo Smith";
  s.asOf = "01/03/27";
  s.terms = 30;
  for (int i = 0; i < invoices; ++i) {
    accounts::OwedInvoice o;
    o.number = text::Format("%08i", 1001 + i);
    o.date = "11/20/26";
    o.dueDate = "12/20/26";
    o.daysPastDue = 14;
    o.amount = 10.0f;
    s.account.invoices.push_back(o);
    s.account.buckets[1] += 10.0f;
    s.account.total += 10.0f;
  }
  return s;
}

struct Printed {
  std::vector<std::vector<platform::DrawCall>> pages;  // the TextOut calls of each page
  std::string jobName;
};

Printed Print(const accounts::StatementDocument& s) {
  platform::RecordingDC dc;
  dc.ActAsPrinter();
  dc.SetDeviceCaps(kWidth, kHeight, 300);
  EXPECT_TRUE(accounts::PrintStatement(&dc, s));
  Printed printed;
  for (const platform::DrawCall& c : dc.Calls()) {
    if (c.op == "StartDoc") printed.jobName = c.text;
    if (c.op == "StartPage") printed.pages.emplace_back();
    // Text recorded before the first StartPage belongs to no page and is dropped; the check also
    // keeps back() off an empty vector.
    if (c.op == "TextOut" && !printed.pages.empty()) printed.pages.back().push_back(c);
  }
  return printed;
}

// The text must lie within a single TextOut call; a phrase drawn in two calls is not found.
bool Shows(const std::vector<platform::DrawCall>& page, const std::string& text) {
  for (const platform::DrawCall& c : page)
    if (c.text.find(text) != std::string::npos) return true;
  return false;
}

TEST(StatementPages, AShortStatementIsOnePage) {
  const Printed p = Print(Statement(3));
  EXPECT_EQ(p.jobName, accounts::kStatementJobName);
  ASSERT_EQ(p.pages.size(), 1u);
  for (const char* text : {"Quorvane Supply Co.", "Statement as of 01/03/27", "To:", "Attention: Jo Smith",
                           "Invoices are due 30 days after their date.", " 00001003", " Total due: $30.00"})
    EXPECT_TRUE(Shows(p.pages[0], text)) << text;
  // The parenthesis is left open so that this rules out both "(continued)" and "(continued on next
  // page)".
  EXPECT_FALSE(Shows(p.pages[0], "(continued"));
}

TEST(StatementPages, ALongOneGoesOnOverPagesWithAContinuationHeader) {
  const int count = 90;
  const Printed p = Print(Statement(count));
  // With three pages or more there is a middle page, which must carry both the continuation header
  // and the note that more follows.
  ASSERT_GE(p.pages.size(), 3u);
  std::vector<std::string> numbers;
  for (std::size_t n = 0; n < p.pages.size(); ++n) {
    const auto& page = p.pages[n];
    EXPECT_TRUE(Shows(page, " Invoice#")) << "page " << n + 1;
    if (n > 0) {
      EXPECT_TRUE(Shows(page, "Statement as of 01/03/27 (continued)")) << "page " << n + 1;
      EXPECT_TRUE(Shows(page, text::Format("Page %i", static_cast<int>(n + 1)))) << "page " << n + 1;
    }
    // With 3 pages, n = 0 and 1 must show the note and n = 2 must not.
    EXPECT_EQ(Shows(page, "(continued on next page)"), n + 1 < p.pages.size()) << "page " << n + 1;
    for (const platform::DrawCall& c : page) {
      EXPECT_GE(c.args[1], 0) << c.text;
      EXPECT_LT(c.args[1], kHeight) << c.text;
      // Skips the leading space and keeps the eight digits, so " 00001001" is collected as
      // "00001001".
      if (c.text.starts_with(" 0000")) numbers.push_back(c.text.substr(1, 8));
    }
  }
  // Every invoice once, in order.
  ASSERT_EQ(numbers.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) EXPECT_EQ(numbers[static_cast<std::size_t>(i)], text::Format("%08i", 1001 + i));
  // The closing lines together, on the last page.
  EXPECT_TRUE(Shows(p.pages.back(), "     Current"));
  EXPECT_TRUE(Shows(p.pages.back(), " Total due: $900.00"));
}

TEST(StatementPages, APreviewShowsTheFirstPageOnly) {
  platform::RecordingDC dc;
  ASSERT_TRUE(accounts::DrawStatement(dc, Statement(90), 300, 400, print::InvoiceSurface::Preview));
  for (const platform::DrawCall& c : dc.CallsNamed("TextOut")) {
    EXPECT_LE(c.args[1], 400) << c.text;
    EXPECT_EQ(c.text.find("continued"), std::string::npos);
  }
  EXPECT_TRUE(dc.CallsNamed("StartPage").empty());
}

}  // namespace
