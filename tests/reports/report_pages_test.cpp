// The printed report's pages.
#include <gtest/gtest.h>

#include "reports/report_pages.h"

namespace {

using reports::PlacedLine;
using reports::ReportPages;

std::vector<std::string> Report(int listingLines) {
  std::vector<std::string> lines = {"title", "choice", std::string(80, '-')};
  for (int i = 0; i < listingLines; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(ReportPages, TitleAndChoiceHeadEveryPageAboveFiftyFiveLines) {
  const int h = 49;
  const auto pages = ReportPages(Report(2 * 55 + 7), h);
  ASSERT_EQ(pages.size(), 3u);
  int next = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const auto& page = pages[p];
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[0], (PlacedLine{60, 150, "title"}));
    EXPECT_EQ(page[1], (PlacedLine{60, 150 + h, "choice"}));
    EXPECT_EQ(page.size() - 2, p < 2 ? 55u : 7u);
    for (std::size_t k = 2; k < page.size(); ++k, ++next)
      EXPECT_EQ(page[k], (PlacedLine{60, 150 + static_cast<int>(k + 1) * h, "line " + std::to_string(next)}));
  }
}

TEST(ReportPages, AListingThatFillsItsLastPageEndsThere) {
  EXPECT_EQ(ReportPages(Report(55), 10).size(), 1u);
  EXPECT_EQ(ReportPages(Report(110), 10).size(), 2u);
  EXPECT_EQ(ReportPages(Report(111), 10).size(), 3u);
}

TEST(ReportPages, LinesAreCutAtEightyColumns) {
  std::vector<std::string> lines = {std::string(90, 'T'), "choice", "rule", std::string(81, 'x')};
  const auto pages = ReportPages(lines, 10);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0].text, std::string(80, 'T'));
  EXPECT_EQ(pages[0][2].text, std::string(80, 'x'));
}

TEST(ReportPages, TheTextBoxLinesEndWithTheEmptyLineAfterTheLastLineEnd) {
  EXPECT_EQ(reports::TextBoxLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(reports::TextBoxLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(reports::TextBoxLines(""), (std::vector<std::string>{""}));
}

TEST(ReportPages, TheFontFillsEightyColumnsAndFiftyFiveLines) {
  const platform::FontDesc font = reports::ReportFont(2400, 3150);
  EXPECT_EQ(font.face, "Courier New");
  EXPECT_EQ(font.height, -(3150 / 55 - 5));
  EXPECT_EQ(font.width, 2400 / 80 - 3);
  EXPECT_EQ(font.weight, 400);
  EXPECT_EQ(font.pitch, platform::Pitch::Fixed);
  EXPECT_EQ(font.family, platform::Family::Modern);
  EXPECT_FALSE(font.italic || font.underline || font.strikeOut);
}

}  // namespace
