#pragma once
// The printed report's pages: the report's lines as the text box shows them,
// placed on pages of 55 listing lines, each page headed by the title and
// choice lines, and drawn on a printer.
#include <string>
#include <string_view>
#include <vector>

#include "platform/dc.h"
#include "platform/gdi.h"

namespace reports {

inline constexpr int kListingLinesPerPage = 55;
inline constexpr int kPrintedColumns = 80;

struct PlacedLine {
  int x = 0, y = 0;
  std::string text;
  friend bool operator==(const PlacedLine&, const PlacedLine&) = default;
};
using ReportPage = std::vector<PlacedLine>;

// The text box's lines: the text split at its CR LFs, an empty last line
// after a closing CR LF included.
std::vector<std::string> TextBoxLines(std::string_view text);

// The line height on a printer page `vertRes` device units high.
int ReportLineHeight(int vertRes);
// The columns the printer font is made for: 80, or the widest printed line
// when one is wider (an amount of 100000.00 or more), so that every line
// prints whole.
int PrintedColumns(const std::vector<std::string>& lines);
// The report's printer font for a printable area of horzRes x vertRes,
// `columns` characters to a line.
platform::FontDesc ReportFont(int horzRes, int vertRes, int columns = kPrintedColumns);

// The pages for lines 3 on (line 2, the rule under the title, is not
// printed), each line whole, lineHeight apart. Lines 0 and 1 head every
// page at y 150; the listing starts two lines below them. A last page is
// never empty: a listing that fills its last page exactly ends there.
std::vector<ReportPage> ReportPages(const std::vector<std::string>& lines, int lineHeight);

// Draws the report's pages on a printer whose job has started: the font,
// the pages one after another, the system font again at the end.
void DrawReport(platform::DC& dc, const std::vector<std::string>& lines);

}  // namespace reports
