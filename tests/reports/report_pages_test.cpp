// The printed report's pages.
#include <gtest/gtest.h>

#include "platform/recording_dc.h"
#include "reports/report_pages.h"

namespace {

using reports::PlacedLine;
using reports::ReportPages;

// Checks how the report's lines are divided into pages, how the font is fitted to the paper, and
// what reaches a recording printer. Report builds the shape the page code expects: title, choice
// and rule first, then the listing. The listing lines are numbered, so a line lost, repeated or
// moved at a page break shows. The first two lines head each page, while the rule at index 2 is
// left out.
std::vector<std::string> Report(int listingLines) {
  std::vector<std::string> lines = {"title", "choice", std::string(80, '-')};
  for (int i = 0; i < listingLines; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(ReportPages, TitleAndChoiceHeadEveryPageAboveFiftyFiveLines) {
  const int h = 49;
  // 117 listing lines make pages of 55, 55 and 7.
  const auto pages = ReportPages(Report(2 * 55 + 7), h);
  ASSERT_EQ(pages.size(), 3u);
  // Counts on across the pages and is not reset, so each page must begin where the last one
  // stopped.
  int next = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const auto& page = pages[p];
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[0], (PlacedLine{60, 150, "title"}));
    EXPECT_EQ(page[1], (PlacedLine{60, 150 + h, "choice"}));
    EXPECT_EQ(page.size() - 2, p < 2 ? 55u : 7u);
    // Index 2 is placed at 150 + 3h, not 150 + 2h, which leaves one line's space under the
    // headings: 297 when h is 49.
    for (std::size_t k = 2; k < page.size(); ++k, ++next)
      EXPECT_EQ(page[k], (PlacedLine{60, 150 + static_cast<int>(k + 1) * h, "line " + std::to_string(next)}));
  }
}

TEST(ReportPages, AListingThatFillsItsLastPageEndsThere) {
  EXPECT_EQ(ReportPages(Report(55), 10).size(), 1u);
  EXPECT_EQ(ReportPages(Report(110), 10).size(), 2u);
  EXPECT_EQ(ReportPages(Report(111), 10).size(), 3u);
}

TEST(ReportPages, LinesPrintWholeAndTheFontNarrowsForTheWidestLine) {
  // An amount of 100000.00 or more makes a listing line of 81 columns or
  // more; the rule under the title (line 2) is not printed and counts not.
  const std::string wide = " 12/25/93 N0001    Acme Tool Supply          Jo Smith                  $175677.84";
  std::vector<std::string> lines = {std::string(90, 'T'), "choice", std::string(120, '-'), wide};
  const auto pages = ReportPages(lines, 10);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0].text, std::string(90, 'T'));
  EXPECT_EQ(pages[0][2].text, wide);
  EXPECT_EQ(reports::PrintedColumns(lines), 90);
  EXPECT_EQ(reports::PrintedColumns({"title", "choice", std::string(120, '-'), wide}), 81);
  // Short lines do not lower the count below 80.
  EXPECT_EQ(reports::PrintedColumns({"title", "choice", "rule", "short"}), 80);
  // Never wider than eighty columns' width, narrower as the lines ask.
  EXPECT_EQ(reports::ReportFont(2400, 3150, 40).width, 2400 / 80 - 3);
  // Whole-number division: 80 columns give 30 - 3 = 27, and 81 give 29 - 3 = 26. Forty columns
  // still get 27.
  EXPECT_EQ(reports::ReportFont(2400, 3150, 81).width, 2400 / 81 - 3);
}

TEST(ReportPages, DrawnOnAPrinterEveryAmountIsWholeAndTheLinesFitThePage) {
  std::vector<std::string> lines = {"Invoice Report for 01/01/93 to 12/31/93", "Paid invoices listing",
                                    std::string(80, '-'), ""};
  // The text before the amount is 72 characters, so the lines come to 80, 81 and 82 columns.
  const char* const amounts[] = {"    9.99", "175677.84", "1234567.50"};
  for (const char* amount : amounts)
    lines.push_back(std::string(" 12/25/93 N0001    ") + std::string(25, 'C') + " " + std::string(25, 'N') + " $" + amount);
  platform::RecordingDC dc;
  dc.ActAsPrinter();
  dc.SetDeviceCaps(2400, 3150, 300);
  ASSERT_GT(dc.StartDoc("Quorvane - Invoice Report"), 0);
  reports::DrawReport(dc, lines);
  std::vector<std::string> printed;
  int width = 0;
  for (const platform::DrawCall& c : dc.CallsNamed("TextOut")) {
    printed.push_back(c.text);
    width = c.font.width;
    // A fixed-pitch character is the font's average width wide.
    EXPECT_LE(c.args[0] + static_cast<int>(c.text.size()) * c.font.width, 2400) << c.text;
  }
  // Seven lines go in and the rule is not drawn. The empty line counts as one, so the amounts are
  // at 3, 4 and 5.
  ASSERT_EQ(printed.size(), 6u);
  EXPECT_EQ(printed[4].substr(printed[4].size() - 10), "$175677.84");
  EXPECT_EQ(printed[5].substr(printed[5].size() - 11), "$1234567.50");
  // The widest line sets one width for the whole report: 2400 / 82 is 29, less 3 is 26.
  EXPECT_EQ(width, 2400 / 82 - 3);
  // The test starts the document itself, but DrawReport ends it, and puts the device's font back
  // as well.
  EXPECT_EQ(dc.CallsNamed("EndDoc").size(), 1u);
  EXPECT_EQ(dc.CurrentFont(), platform::SystemFont());
}

TEST(ReportPages, TheTextBoxLinesEndWithTheEmptyLineAfterTheLastLineEnd) {
  EXPECT_EQ(reports::TextBoxLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(reports::TextBoxLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  // Each line end adds one line to the first, so even empty text is one line.
  EXPECT_EQ(reports::TextBoxLines(""), (std::vector<std::string>{""}));
}

TEST(ReportPages, TheFontFillsEightyColumnsAndFiftyFiveLines) {
  const platform::FontDesc font = reports::ReportFont(2400, 3150);
  EXPECT_EQ(font.face, "Courier New");
  // 3150 / 55 is 57 in whole numbers, less 5 is 52.
  EXPECT_EQ(font.height, -(3150 / 55 - 5));
  EXPECT_EQ(font.width, 2400 / 80 - 3);
  EXPECT_EQ(font.weight, 400);
  EXPECT_EQ(font.pitch, platform::Pitch::Fixed);
  EXPECT_EQ(font.family, platform::Family::Modern);
  EXPECT_FALSE(font.italic || font.underline || font.strikeOut);
}

}  // namespace
