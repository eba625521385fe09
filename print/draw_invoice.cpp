#include "print/draw_invoice.h"

#include <string>
#include <vector>

#include "print/page_layout.h"
#include "text/fixed_width.h"
#include "text/text_format.h"


namespace print {
namespace {

using platform::DC;
using text::Format;

constexpr int kDescriptionWidth = 55;
constexpr int kFirstPageLines = 16;
constexpr int kLaterPageLines = 27;
// Continuation pages start at these fixed places whatever the letterhead.
constexpr int kContinuedTop = 150;
constexpr int kContinuedLeft = 60;

using Font = PageFont;
using Layout = PageLayout;

// One drawing of one invoice: where the pen is, which page, how many lines.
class InvoiceDrawing {
 public:
  InvoiceDrawing(DC& dc, const Layout& l, bool printing, const PageFonts& fonts,
                 const InvoiceDocument& document, int dateShift)
      : dc_(dc), l_(l), printing_(printing), fonts_(fonts), document_(document), dateShift_(dateShift) {}

  void Use(Font f) { dc_.SelectFont(fonts_[f]); }
  void Text(int x, int y, const std::string& text) { dc_.TextOut(x, y, text); }
  void Rule(int y) {
    dc_.MoveTo(l_.margin, y);
    dc_.LineTo(l_.width - 2 * l_.margin, y);
  }

  // Title, date, letterhead, bill-to block, note line and the first rule.
  void Header() {
    y_ = l_.top;
    Use(kHeading);
    Text(l_.margin, y_, Format("Invoice #%s", document_.number));
    Use(kPlain);
    Text(l_.width - 2 * l_.margin - 10 - dateShift_, y_, Format("%08s", document_.date));
    y_ += l_.lineUnit + l_.lineUnit / 2;
    for (const std::string& line : document_.letterhead) {
      Text(l_.margin, y_, line);
      y_ += l_.fontHeight;
    }
    Use(kHeading);
    y_ += l_.fontHeight + l_.fontHeight / 2;
    Text(l_.margin, y_, "Bill To:");
    Use(kPlain);
    y_ += l_.fontHeight + l_.fontHeight / 4;
    for (const std::string& line : document_.billTo.lines) {
      Text(l_.margin, y_, line);
      y_ += l_.fontHeight;
    }
    if (!document_.billTo.attention.empty()) {
      Use(kItalic);
      Text(l_.margin, y_, document_.billTo.attention);
    }
    y_ += l_.fontHeight + l_.fontHeight / 2;
    if (!document_.noteLine.empty()) {
      Use(kBold);
      Text(l_.margin, y_, document_.noteLine);
      y_ += l_.ruleGap;
      Use(kPlain);
    }
    Rule(y_);
    y_ += l_.ruleGap;
  }

  // The charge lines; false when a page could not be changed and drawing
  // has to stop.
  bool Charges() {
    Use(kBody);
    for (const PrintedCharge& charge : document_.charges) {
      if (!printing_ && lines_ >= limit_) break;
      for (std::size_t piece = 0; piece < charge.pieces.size(); ++piece) {
        // A page holds one line at least, so that breaking always moves on.
        if (printing_ && (lines_ > 0 || page_ == 1) && !Fits(y_) && !Break(kBody)) return false;
        if (printing_ || lines_ < limit_)
          Text(l_.margin, y_, ChargeLineText(charge, piece, document_.indentMultiLines));
        y_ += l_.chargePitch;
        ++lines_;
        if (printing_ && lines_ >= limit_ && !Break(kBody)) return false;
      }
      y_ += l_.fontHeight;
    }
    return true;
  }

  // The closing rule, the total and the notes; false when drawing stopped.
  bool Closing() {
    if (!printing_ && lines_ >= limit_) return true;
    if (printing_ && !Fits(y_ + l_.lineUnit + l_.ruleGap) && !Break(kBody)) return false;
    y_ += l_.lineUnit;
    Rule(y_);
    y_ += l_.ruleGap;
    Use(kBodyBold);
    Text(l_.margin, y_, Format("%s      $%8s", text::CopyFixedWidth("Total", kDescriptionWidth),
                               Format("%3.2f", document_.total)));
    if (document_.notes.empty()) return true;
    const int firstNotesLine = y_ + l_.lineUnit + l_.ruleGap + l_.lineUnit + l_.fontHeight;
    if (printing_ && !Fits(firstNotesLine)) {
      y_ += l_.chargePitch;  // the line after the total
      if (!Break(kBody)) return false;
    }
    y_ += l_.lineUnit + l_.ruleGap;
    Rule(y_);
    Use(kBodyBold);
    y_ += l_.lineUnit;
    Text(l_.margin, y_, "Note: ");
    y_ += l_.fontHeight;
    Use(kBody);
    for (std::size_t i = 0; i < document_.notes.size(); ++i) {
      if (printing_ && i > 0 && !Fits(y_) && !Break(kBody)) return false;
      Text(l_.margin, y_, document_.notes[i]);
      y_ += l_.fontHeight;
    }
    return true;
  }

 private:
  // Whether a line at y, and after it a notice that the invoice goes on,
  // both stay above the bottom of the printable area.
  bool Fits(int y) const { return y + 2 * l_.chargePitch + 2 * l_.fontHeight <= l_.height; }

  // Ends the page with a notice and starts the next with its header; the
  // pen then stands at the first line, in `next`. False when the page could
  // not be changed.
  bool Break(Font next) {
    Use(kBodyBold);
    Text(l_.margin, y_ + l_.fontHeight, "(continued on next page)");
    int ended = dc_.EndPage();
    if (ended < 0 || dc_.StartPage() <= 0) return false;
    lines_ = 0;
    limit_ = kLaterPageLines;
    ++page_;
    const int x2 = l_.width - 120 - dateShift_;
    Use(kHeading);
    Text(kContinuedLeft, kContinuedTop, Format("Invoice #%s (continued)", document_.number));
    Use(kPlain);
    Text(x2, kContinuedTop, Format("%08s", document_.date));
    Text(x2, kContinuedTop + l_.lineUnit, Format("Page %i", page_));
    const int r = kContinuedTop + 2 * l_.lineUnit + l_.lineUnit / 2;
    dc_.MoveTo(kContinuedLeft, r);
    dc_.LineTo(l_.width - 120, r);
    y_ = r + l_.ruleGap;
    Use(next);
    return true;
  }

  DC& dc_;
  Layout l_;
  bool printing_;
  const PageFonts& fonts_;
  const InvoiceDocument& document_;
  int dateShift_;  // how much wider the title is with the date after it, in the heading font
  int y_ = 0;
  int lines_ = 0;
  int limit_ = kFirstPageLines;
  int page_ = 1;
};

}  // namespace

bool DrawInvoice(DC& dc, const InvoiceDocument& document, int w, int h, InvoiceSurface surface) {
  const bool printing = surface == InvoiceSurface::Printer;
  dc.SetMapMode(platform::MapMode::Text);
  dc.SelectBrush(platform::kWhiteBrush);
  dc.SelectPen(platform::kWhitePen);
  dc.Rectangle(1, 1, w - 1, h - 1);
  dc.SelectPen(platform::kBlackPen);

  const Layout l = PageLayoutOf(w, h, printing, document.usingLetterhead);
  const PageFonts fonts = PageFontsOf(l);
  if (!dc.CanMakeFont(fonts[kPlain]) || !dc.CanMakeFont(fonts[kBody]) || !dc.CanMakeFont(fonts[kHeading]))
    return false;

  dc.SelectFont(fonts[kHeading]);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(platform::Rgb(0, 0, 0));
  // The date stands left of the right margin by how much it widens the
  // title; the combined text is only measured, never drawn.
  const int titleAndDateWidth = dc.TextExtent(Format("Invoice #%s%s", document.number, document.date)).cx;  // e1
  const int titleWidth = dc.TextExtent(Format("Invoice #%s", document.number)).cx;                          // e2

  InvoiceDrawing page(dc, l, printing, fonts, document, titleAndDateWidth - titleWidth);
  page.Header();
  if (page.Charges()) page.Closing();

  dc.SelectFont(platform::SystemFont());
  return true;
}

}  // namespace print
