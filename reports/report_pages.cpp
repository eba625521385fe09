/*
 * Turns the report text into printed pages. TextBoxLines splits the text, PrintedColumns and
 * ReportLineHeight size the font to the paper, ReportPages gives each line its place, and
 * DrawReport sends the result to the printer. The layout is worked out without a device, from line
 * height and lines alone.
 */
#include "reports/report_pages.h"

#include <algorithm>

namespace reports {
namespace {

constexpr int kLeft = 60;
constexpr int kTop = 150;
constexpr std::size_t kFirstListingLine = 3;

}  // namespace

std::vector<std::string> TextBoxLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", at);
    // The position never passes the end of the text, so the final cut is valid even when empty:
    // "a\r\nb" gives two lines, and an empty text gives one empty line.
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(at));
      return lines;
    }
    lines.emplace_back(text.substr(at, end - at));
    at = end + 2;
  }
}

// A page 3300 units high gives 3300 / 55 - 5 = 55.
int ReportLineHeight(int vertRes) { return vertRes / kListingLinesPerPage - 5; }

int PrintedColumns(const std::vector<std::string>& lines) {
  std::size_t widest = kPrintedColumns;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (k != kFirstListingLine - 1) widest = std::max(widest, lines[k].size());
  return static_cast<int>(widest);
}

platform::FontDesc ReportFont(int horzRes, int vertRes, int columns) {
  platform::FontDesc font;
  font.face = "Courier New";
  font.height = -ReportLineHeight(vertRes);
  // With 2400 units across and 80 columns this is 30 - 3 = 27. Taking at least 80 columns also
  // keeps a zero out of the division.
  font.width = horzRes / std::max(columns, kPrintedColumns) - 3;
  font.weight = 400;
  font.pitch = platform::Pitch::Fixed;
  font.family = platform::Family::Modern;
  return font;
}

std::vector<ReportPage> ReportPages(const std::vector<std::string>& lines, int lineHeight) {
  std::vector<ReportPage> pages;
  if (lines.size() <= kFirstListingLine) return pages;
  const std::string& title = lines[0];
  const std::string& choice = lines[1];
  int y = 0;
  int onPage = 0;
  for (std::size_t k = kFirstListingLine; k < lines.size(); ++k) {
    // A page is begun only when a line is waiting for it, so 55 listing lines make one page and 56
    // make two.
    if (onPage == 0) {
      pages.push_back({{kLeft, kTop, title}, {kLeft, kTop + lineHeight, choice}});
      // With a line height of 55 the title is at 150, the choice at 205 and the first listing line
      // at 315, leaving one line blank.
      y = kTop + 3 * lineHeight;
    }
    pages.back().push_back({kLeft, y, lines[k]});
    y += lineHeight;
    if (++onPage == kListingLinesPerPage) onPage = 0;
  }
  return pages;
}

void DrawReport(platform::DC& dc, const std::vector<std::string>& lines) {
  dc.StartPage();
  const int horzRes = dc.DeviceCaps(platform::DeviceCap::HorzRes);
  const int vertRes = dc.DeviceCaps(platform::DeviceCap::VertRes);
  dc.SelectFont(ReportFont(horzRes, vertRes, PrintedColumns(lines)));
  const std::vector<ReportPage> pages = ReportPages(lines, ReportLineHeight(vertRes));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The first page is already open and the last is closed after the loop, so only the changes
    // between pages are made here. Without pages, one blank sheet is still started and ended.
    if (p > 0) {
      dc.EndPage();
      dc.StartPage();
    }
    for (const PlacedLine& line : pages[p]) dc.TextOut(line.x, line.y, line.text);
  }
  dc.EndPage();
  dc.EndDoc();
  dc.SelectFont(platform::SystemFont());
}

}  // namespace reports
