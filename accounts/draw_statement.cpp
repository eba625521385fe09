#include "accounts/draw_statement.h"

#include <cstddef>

#include "print/page_layout.h"
#include "text/text_format.h"

namespace accounts {
namespace {

using print::PageFont;

// Continuation pages start at these fixed places, as the invoice's do.
constexpr int kContinuedTop = 150;
constexpr int kContinuedLeft = 60;

struct KindLook {
  LineKind kind;
  PageFont font;
  bool pitched;  // a line of the fixed columns, at their pitch; else a text line, one character height
};

constexpr KindLook kLooks[] = {
    {LineKind::Letterhead, print::kPlain, false},  {LineKind::Title, print::kHeading, false},
    {LineKind::ToHeading, print::kHeading, false}, {LineKind::Address, print::kPlain, false},
    {LineKind::Attention, print::kItalic, false},  {LineKind::Terms, print::kPlain, false},
    {LineKind::TableHeader, print::kBodyBold, true}, {LineKind::TableRule, print::kBody, true},
    {LineKind::Row, print::kBody, true},           {LineKind::AgingHeader, print::kBodyBold, true},
    {LineKind::AgingValues, print::kBody, true},   {LineKind::Total, print::kBodyBold, true},
    {LineKind::Reminder, print::kBody, true},      {LineKind::Gap, print::kPlain, false},
};

const KindLook& LookOf(LineKind kind) {
  for (const KindLook& look : kLooks)
    if (look.kind == kind) return look;
  return kLooks[0];
}

class StatementDrawing {
 public:
  StatementDrawing(platform::DC& dc, const print::PageLayout& l, const print::PageFonts& fonts, bool printing,
                   const StatementDocument& statement)
      : dc_(dc), l_(l), fonts_(fonts), printing_(printing), statement_(statement) {}

  // False when a page could not be changed and drawing stopped.
  bool Draw(const std::vector<StatementLine>& lines) {
    y_ = l_.top;
    std::size_t lastRow = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].kind == LineKind::Row) lastRow = i;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const StatementLine& line = lines[i];
      if (printing_ && line.kind == LineKind::Row && !Fits(y_ + Advance(line.kind)) && !Break(lines)) return false;
      // The closing lines go together: to the next page when they do not fit.
      if (printing_ && i == lastRow + 1 && !Fits(y_ + HeightOf(lines, i)) && !Break(lines)) return false;
      Put(line);
      if (!printing_ && y_ > l_.height) break;
    }
    return true;
  }

 private:
  int Advance(LineKind kind) const {
    if (kind == LineKind::Title) return l_.fontHeight + l_.fontHeight / 2;
    if (kind == LineKind::ToHeading) return l_.fontHeight + l_.fontHeight / 4;
    return LookOf(kind).pitched ? l_.chargePitch : l_.fontHeight;
  }
  int HeightOf(const std::vector<StatementLine>& lines, std::size_t from) const {
    int height = 0;
    for (std::size_t i = from; i < lines.size(); ++i) height += Advance(lines[i].kind);
    return height;
  }
  // Whether what ends at y, and after it a notice that the statement goes
  // on, both stay above the bottom of the printable area.
  bool Fits(int y) const { return y + l_.chargePitch + 2 * l_.fontHeight <= l_.height; }

  void Put(const StatementLine& line) {
    if (line.kind != LineKind::Gap) {
      dc_.SelectFont(fonts_[LookOf(line.kind).font]);
      dc_.TextOut(l_.margin, y_, line.text);
    }
    y_ += Advance(line.kind);
  }

  // Ends the page with a notice and starts the next with its header and
  // the column header. False when the page could not be changed.
  bool Break(const std::vector<StatementLine>& lines) {
    dc_.SelectFont(fonts_[print::kBodyBold]);
    dc_.TextOut(l_.margin, y_ + l_.fontHeight, "(continued on next page)");
    if (dc_.EndPage() < 0 || dc_.StartPage() <= 0) return false;
    ++page_;
    dc_.SelectFont(fonts_[print::kHeading]);
    dc_.TextOut(kContinuedLeft, kContinuedTop, text::Format("Statement as of %s (continued)", statement_.asOf));
    dc_.SelectFont(fonts_[print::kPlain]);
    const std::string pageText = text::Format("Page %i", page_);
    dc_.TextOut(l_.width - 120 - dc_.TextExtent(pageText).cx, kContinuedTop, pageText);
    const int r = kContinuedTop + 2 * l_.lineUnit + l_.lineUnit / 2;
    dc_.MoveTo(kContinuedLeft, r);
    dc_.LineTo(l_.width - 120, r);
    y_ = r + l_.ruleGap;
    for (const StatementLine& line : lines)
      if (line.kind == LineKind::TableHeader || line.kind == LineKind::TableRule) Put(line);
    return true;
  }

  platform::DC& dc_;
  const print::PageLayout& l_;
  const print::PageFonts& fonts_;
  bool printing_;
  const StatementDocument& statement_;
  int y_ = 0;
  int page_ = 1;
};

}  // namespace

bool DrawStatement(platform::DC& dc, const StatementDocument& statement, int w, int h, print::InvoiceSurface surface) {
  const bool printing = surface == print::InvoiceSurface::Printer;
  dc.SetMapMode(platform::MapMode::Text);
  dc.SelectBrush(platform::kWhiteBrush);
  dc.SelectPen(platform::kWhitePen);
  dc.Rectangle(1, 1, w - 1, h - 1);
  dc.SelectPen(platform::kBlackPen);
  const print::PageLayout l = print::PageLayoutOf(w, h, printing, statement.usingLetterhead);
  const print::PageFonts fonts = print::PageFontsOf(l);
  for (PageFont f : {print::kPlain, print::kBody, print::kHeading})
    if (!dc.CanMakeFont(fonts[f])) return false;
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(platform::Rgb(0, 0, 0));
  StatementDrawing(dc, l, fonts, printing, statement).Draw(StatementLines(statement));
  dc.SelectFont(platform::SystemFont());
  return true;
}

bool PrintStatement(platform::DC* dc, const StatementDocument& statement) {
  if (!dc || dc->StartDoc(kStatementJobName) <= 0) return false;
  dc->StartPage();
  const bool drawn = DrawStatement(*dc, statement, dc->DeviceCaps(platform::DeviceCap::HorzRes),
                                   dc->DeviceCaps(platform::DeviceCap::VertRes), print::InvoiceSurface::Printer);
  dc->EndPage();
  return dc->EndDoc() > 0 && drawn;
}

}  // namespace accounts
