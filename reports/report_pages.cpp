#include "reports/report_pages.h"

namespace reports {
namespace {

constexpr int kLeft = 60;
constexpr int kTop = 150;
constexpr std::size_t kFirstListingLine = 3;

std::string Cut(const std::string& line) { return line.substr(0, kPrintedColumns); }

}  // namespace

std::vector<std::string> TextBoxLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(at));
      return lines;
    }
    lines.emplace_back(text.substr(at, end - at));
    at = end + 2;
  }
}

int ReportLineHeight(int vertRes) { return vertRes / kListingLinesPerPage - 5; }

platform::FontDesc ReportFont(int horzRes, int vertRes) {
  platform::FontDesc font;
  font.face = "Courier New";
  font.height = -ReportLineHeight(vertRes);
  font.width = horzRes / kPrintedColumns - 3;
  font.weight = 400;
  font.pitch = platform::Pitch::Fixed;
  font.family = platform::Family::Modern;
  return font;
}

std::vector<ReportPage> ReportPages(const std::vector<std::string>& lines, int lineHeight) {
  std::vector<ReportPage> pages;
  if (lines.size() <= kFirstListingLine) return pages;
  const std::string title = Cut(lines[0]), choice = Cut(lines[1]);
  int y = 0;
  int onPage = 0;
  for (std::size_t k = kFirstListingLine; k < lines.size(); ++k) {
    if (onPage == 0) {
      pages.push_back({{kLeft, kTop, title}, {kLeft, kTop + lineHeight, choice}});
      y = kTop + 3 * lineHeight;
    }
    pages.back().push_back({kLeft, y, Cut(lines[k])});
    y += lineHeight;
    if (++onPage == kListingLinesPerPage) onPage = 0;
  }
  return pages;
}

}  // namespace reports
