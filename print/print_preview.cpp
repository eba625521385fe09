#include "print/print_preview.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dc.h"
#include "platform/item_paint.h"
#include "platform/recording_dc.h"
#include "print/load_and_draw.h"
#include "print/print_job.h"
#include "print/envelope.h"
#include "print/ids/PRINTPREV.h"
#include "print/print_targets.h"
#include "services/dialog_skeleton.h"
#include "services/owner_window.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "text/text_format.h"

namespace print {
namespace {

using platform::Window;

using namespace ids::printprev;

constexpr std::size_t kCopiesBuffer = 10;  // nine characters and the NUL

void PrintCopies(Window d) {
  std::unique_ptr<platform::DC> dc = CreateDefaultPrinterDC();
  const int copies = CopyCount(d.ItemText(kCopies, kCopiesBuffer));
  const Window mainWindow = services::MainWindowOf(d);
  const bool printed =
      PrintInvoiceCopies(dc.get(), services::WindowBooks, services::CurrentInvoice, copies, mainWindow, [&](int i) {
    d.SetText(text::Format("Printing Invoice - Copy %i of %i", i, copies));
  });
  // Told once; the copies already printed stay printed.
  if (!printed) services::Tell(d, "Printer error!");
  dc.reset();
  d.End(1);
  if (services::AskYesNo(mainWindow, "Print an envelope for this client?", platform::MbIcon::Question,
                         services::DefaultAnswer::Yes)) {
    services::EnvelopeClient = services::CurrentInvoice.ClientNumber;
    platform::DialogBox("PRINTENVELOPE", d, PRINTENVELOPEPROC);
  }
}

void Cancel(Window d) { d.End(1); }

// What the page shows, in words for a screen reader: its title, its date,
// the first line of the bill-to block and the total, as they are drawn.
std::string PageDescription(Window d) {
  platform::RecordingDC dc;
  const platform::Rect page = d.ItemRect(kPage);
  LoadAndDrawInvoice(dc, services::WindowBooks, services::CurrentInvoice, page.Width(), page.Height(),
                     InvoiceSurface::Preview, services::MainWindowOf(d));
  std::vector<std::string> texts;
  for (const platform::DrawCall& c : dc.CallsNamed("TextOut")) texts.push_back(c.text);
  if (texts.size() < 2) return {};
  std::string described = texts[0] + ", " + texts[1];
  for (std::size_t i = 0; i + 1 < texts.size(); ++i)
    if (texts[i] == "Bill To:") described += ", " + texts[i + 1];
  for (const std::string& t : texts)
    if (t.rfind("Total", 0) == 0 && t.find('$') != std::string::npos) {
      std::string amount = t.substr(t.find('$'));
      std::erase(amount, ' ');
      described += ", total " + amount;
    }
  return described;
}

constexpr services::DialogCommand kCommands[] = {{kPrint, PrintCopies}, {kCancel, Cancel}};

void Open(Window d) {
  d.SetItemText(kCopies, "1");
  d.LimitItemText(kCopies, static_cast<int>(kCopiesBuffer - 1));
  platform::PaintItemInProcedure(d, kPage);
  // The page's summary is said as the preview opens, and again on the page.
  const std::string summary = PageDescription(d);
  d.SetItemDescription(kPage, summary);
  d.SetDescription(summary);
}

constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseEndsWith(1),
};

}  // namespace

int CopyCount(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // Steps past either sign, but only "-" sets the flag.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  // The dialog passes at most nine characters, so the value stays within 999999999 and fits a
  // long.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  // Larger numbers wrap to 16 bits: 40000 becomes -25536, for which no copy is printed.
  return static_cast<std::int16_t>(negative ? -value : value);
}

bool PRINTPREV(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Paint:
      // Every paint draws the first page afresh, into the frame's client area.
      if (m.id == kPage && m.dc)
        LoadAndDrawInvoice(*m.dc, services::WindowBooks, services::CurrentInvoice,
                           m.dc->DeviceCaps(platform::DeviceCap::HorzRes),
                           m.dc->DeviceCaps(platform::DeviceCap::VertRes), InvoiceSurface::Preview,
                           services::MainWindowOf(d));
      return true;
    default:
      return services::AnswerCommonMessage(kDialog, d, m);
  }
}

void OpenPrintPreview(Window owner) { platform::DialogBox("PRINTPREV", owner, PRINTPREV); }

}  // namespace print
