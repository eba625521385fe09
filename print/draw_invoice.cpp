#include "print/draw_invoice.h"

#include <array>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "print/billed_client.h"
#include "services/message_boxes.h"
#include "services/settings.h"
#include "store/charges.h"
#include "text/fixed_width.h"
#include "text/text_format.h"
#include "text/text_line.h"

namespace print {
namespace {

using platform::DC;
using platform::FontDesc;
using text::Format;
using services::Setting;

constexpr int kDescriptionWidth = 55;
constexpr int kNotesWidth = 70;
constexpr int kFirstPageLines = 16;
constexpr int kLaterPageLines = 27;
// Continuation pages start at these fixed places whatever the letterhead.
constexpr int kContinuedTop = 150;
constexpr int kContinuedLeft = 60;

enum Font { kBody, kBodyBold, kHeading, kPlain, kItalic, kBold, kFontCount };

// The six fonts of one invoice, all of character height f: Courier New
// `k` wide for the fixed columns, Times New Roman `t` wide for the rest.
std::array<FontDesc, kFontCount> InvoiceFonts(int f, int k, int t) {
  auto courier = [&](int weight) {
    return FontDesc{"Courier New", -f, k, weight, false, false, false, platform::Pitch::Fixed,
                    platform::Family::Modern};
  };
  auto times = [&](int weight, bool italic, bool underline) {
    return FontDesc{"Times New Roman", -f,   t, weight, italic, underline, false, platform::Pitch::Variable,
                    platform::Family::Roman};
  };
  return {courier(400), courier(700), times(400, false, true), times(400, false, false), times(400, true, false),
          times(700, false, false)};
}

// The layout quantities of one surface.
struct Layout {
  int w, h;
  int u;   // line unit: the page is 55 of them high
  int k;   // character width of the fixed-pitch font: 80 columns across
  int m;   // left margin, and the right end of the rules (w - 2m)
  int f;   // character height of all six fonts
  int t;   // character width asked of the proportional fonts
  int y0;  // the first line of the first page
  int s;   // gap below a rule and below the note line
  int p;   // pitch of the charge lines
};

Layout LayoutOf(int w, int h, bool printing, bool letterhead) {
  Layout l{};
  l.w = w;
  l.h = h;
  l.u = h / 55;
  l.k = w / 80;
  l.m = printing ? 60 : 20;
  l.f = printing ? l.u - 5 : l.u;
  l.t = printing ? l.k - 6 : l.k + 1;
  l.y0 = printing ? (letterhead ? 475 : 150) : (letterhead ? 80 : 20);
  l.s = l.u + l.u / 3;
  l.p = l.f + l.f / 3;
  return l;
}

// One drawing of one invoice: where the pen is, which page, how many lines.
class InvoiceDrawing {
 public:
  InvoiceDrawing(DC& dc, const Layout& l, bool printing, const std::array<FontDesc, kFontCount>& fonts,
                 const store::InvoiceRecord& invoice, int dateShift)
      : dc_(dc), l_(l), printing_(printing), fonts_(fonts), invoice_(invoice), dateShift_(dateShift) {}

  void Use(Font f) { dc_.SelectFont(fonts_[f]); }
  void Text(int x, int y, const std::string& text) { dc_.TextOut(x, y, text); }
  void Rule(int y) {
    dc_.MoveTo(l_.m, y);
    dc_.LineTo(l_.w - 2 * l_.m, y);
  }

  // Title, date, letterhead, bill-to block, note line and the first rule.
  void Header(const store::ClientRecord& client, const std::array<std::string, 5>& letterhead,
              const std::string& noteLine) {
    y_ = l_.y0;
    Use(kHeading);
    Text(l_.m, y_, Format("Invoice #%s", store::TextOf(invoice_.Number)));
    Use(kPlain);
    Text(l_.w - 2 * l_.m - 10 - dateShift_, y_, Format("%08s", store::TextOf(invoice_.Date)));
    y_ += l_.u + l_.u / 2;
    for (const std::string& line : letterhead)
      if (line.size() >= 2) {
        Text(l_.m, y_, line);
        y_ += l_.f;
      }
    Use(kHeading);
    y_ += l_.f + l_.f / 2;
    Text(l_.m, y_, "Bill To:");
    Use(kPlain);
    y_ += l_.f + l_.f / 4;
    std::string_view name = store::TextOf(client.Name);
    std::string_view company = store::TextOf(client.Company);
    BillToLine(std::string(company.empty() ? name : company));
    BillToLine(std::string(store::TextOf(client.Address1)));
    if (!store::TextOf(client.Address2).empty()) BillToLine(std::string(store::TextOf(client.Address2)));
    BillToLine(Format("%s, %s  %s", store::TextOf(client.City), store::TextOf(client.State),
                      store::TextOf(client.Zip)));
    if (!name.empty() && !company.empty()) {
      Use(kItalic);
      Text(l_.m, y_, Format("%s %s", "Attention:", name));
    }
    y_ += l_.f + l_.f / 2;
    if (!noteLine.empty()) {
      Use(kBold);
      Text(l_.m, y_, noteLine);
      y_ += l_.s;
      Use(kPlain);
    }
    Rule(y_);
    y_ += l_.s;
  }

  // The charge lines; false when a page could not be changed and drawing
  // has to stop.
  bool Charges(const std::vector<store::ChargeRecord>& charges, bool indent) {
    Use(kBody);
    for (const store::ChargeRecord& c : charges) {
      if (!printing_ && lines_ >= limit_) break;
      const float counted = store::CountedAmount(c.Amount);
      total_ += counted;
      const bool showAmount = counted != 0.0f;
      const std::string amount = Format("%3.2f", counted);
      std::string rest(store::TextOf(c.Description));
      bool later = false;
      bool more = true;
      while (more) {
        std::string piece;
        more = text::TakeTextLine(rest, piece, kDescriptionWidth);
        // A page holds one line at least, so that breaking always moves on.
        if (printing_ && (lines_ > 0 || page_ == 1) && !Fits(y_) && !Break(kBody)) return false;
        const std::string padded = text::CopyFixedWidth(piece, kDescriptionWidth);
        const bool withAmount = !more && showAmount;
        std::string line;
        if (later && indent)
          line = withAmount ? Format("  %s    $%8s", padded, amount) : Format("  %s", padded);
        else
          line = withAmount ? Format("%s      $%8s", padded, amount) : Format("%s", padded);
        if (printing_ || lines_ < limit_) Text(l_.m, y_, line);
        y_ += l_.p;
        later = true;
        ++lines_;
        if (printing_ && lines_ >= limit_ && !Break(kBody)) return false;
      }
      y_ += l_.f;
    }
    return true;
  }

  // The closing rule, the total and the notes; false when drawing stopped.
  bool Closing(std::string notes) {
    if (!printing_ && lines_ >= limit_) return true;
    if (printing_ && !Fits(y_ + l_.u + l_.s) && !Break(kBody)) return false;
    y_ += l_.u;
    Rule(y_);
    y_ += l_.s;
    Use(kBodyBold);
    Text(l_.m, y_, Format("%s      $%8s", text::CopyFixedWidth("Total", kDescriptionWidth),
                          Format("%3.2f", total_)));
    if (notes.size() < 2) return true;
    const int firstNotesLine = y_ + l_.u + l_.s + l_.u + l_.f;
    if (printing_ && !Fits(firstNotesLine)) {
      y_ += l_.p;  // the line after the total
      if (!Break(kBody)) return false;
    }
    y_ += l_.u + l_.s;
    Rule(y_);
    Use(kBodyBold);
    y_ += l_.u;
    Text(l_.m, y_, "Note: ");
    y_ += l_.f;
    Use(kBody);
    bool more = true;
    bool first = true;
    while (more) {
      std::string line;
      more = text::TakeTextLine(notes, line, kNotesWidth);
      if (printing_ && !first && !Fits(y_) && !Break(kBody)) return false;
      Text(l_.m, y_, line);
      y_ += l_.f;
      first = false;
    }
    return true;
  }

 private:
  void BillToLine(const std::string& text) {
    Text(l_.m, y_, text);
    y_ += l_.f;
  }

  // Whether a line at y, and after it a notice that the invoice goes on,
  // both stay above the bottom of the printable area.
  bool Fits(int y) const { return y + 2 * l_.p + 2 * l_.f <= l_.h; }

  // Ends the page with a notice and starts the next with its header; the
  // pen then stands at the first line, in `next`. False when the page could
  // not be changed.
  bool Break(Font next) {
    Use(kBodyBold);
    Text(l_.m, y_ + l_.f, "(continued on next page)");
    int ended = dc_.EndPage();
    if (ended < 0 || dc_.StartPage() <= 0) return false;
    lines_ = 0;
    limit_ = kLaterPageLines;
    ++page_;
    const int x2 = l_.w - 120 - dateShift_;
    Use(kHeading);
    Text(kContinuedLeft, kContinuedTop, Format("Invoice #%s (continued)", store::TextOf(invoice_.Number)));
    Use(kPlain);
    Text(x2, kContinuedTop, Format("%08s", store::TextOf(invoice_.Date)));
    Text(x2, kContinuedTop + l_.u, Format("Page %i", page_));
    const int r = kContinuedTop + 2 * l_.u + l_.u / 2;
    dc_.MoveTo(kContinuedLeft, r);
    dc_.LineTo(l_.w - 120, r);
    y_ = r + l_.s;
    Use(next);
    return true;
  }

  DC& dc_;
  Layout l_;
  bool printing_;
  const std::array<FontDesc, kFontCount>& fonts_;
  const store::InvoiceRecord& invoice_;
  int dateShift_;  // the width of the date in the heading font
  int y_ = 0;
  int lines_ = 0;
  int limit_ = kFirstPageLines;
  int page_ = 1;
  float total_ = 0.0f;
};

}  // namespace

void DrawInvoice(DC& dc, const store::Books& books, store::InvoiceRecord invoice, int w, int h, InvoiceSurface surface,
                 platform::Window mainWindow) {
  const bool printing = surface == InvoiceSurface::Printer;
  const platform::CursorShape previous = platform::CurrentCursor();
  platform::SetCursor(platform::CursorShape::Hourglass);
  dc.SetMapMode(platform::MapMode::Text);
  dc.SelectBrush(platform::kWhiteBrush);
  dc.SelectPen(platform::kWhitePen);
  dc.Rectangle(1, 1, w - 1, h - 1);
  dc.SelectPen(platform::kBlackPen);

  const bool letterhead = services::ReadFlag(Setting::UsingLetterhead) != 0;
  const bool indent = services::ReadFlag(Setting::IndentMultiLines) != 0;
  const Layout l = LayoutOf(w, h, printing, letterhead);
  const std::array<FontDesc, kFontCount> fonts = InvoiceFonts(l.f, l.k, l.t);
  if (!dc.CanMakeFont(fonts[kPlain]) || !dc.CanMakeFont(fonts[kBody]) || !dc.CanMakeFont(fonts[kHeading])) {
    services::Tell(mainWindow, "Error with fonts!", platform::MbIcon::None);
    platform::SetCursor(previous);
    return;
  }

  dc.SelectFont(fonts[kHeading]);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(platform::Rgb(0, 0, 0));
  const store::ClientRecord client = BilledClient(books, invoice.ClientNumber);
  std::array<std::string, 5> letterheadLines;
  const Setting kLines[] = {Setting::CompanyLine1, Setting::CompanyLine2, Setting::CompanyLine3,
                            Setting::CompanyLine4, Setting::CompanyLine5};
  for (std::size_t i = 0; i < letterheadLines.size(); ++i) letterheadLines[i] = services::ReadText(kLines[i]);
  const std::string noteLine = services::ReadText(Setting::NoteLine);

  const std::string_view number = store::TextOf(invoice.Number);
  const int e1 = dc.TextExtent(Format("Invoice #%s%s", number, store::TextOf(invoice.Date))).cx;
  const int e2 = dc.TextExtent(Format("Invoice #%s", number)).cx;

  InvoiceDrawing page(dc, l, printing, fonts, invoice, e1 - e2);
  page.Header(client, letterheadLines, noteLine);
  if (page.Charges(store::InvoiceCharges(books, invoice.Index), indent))
    page.Closing(std::string(store::TextOf(invoice.PrintedNotes)));

  dc.SelectFont(platform::SystemFont());
  platform::SetCursor(previous);
}

}  // namespace print
