/*
 * Shows the aging of accounts in the report's dialog and prints it. Open computes the listing once
 * and puts it in the text box; Print reads the text back from that box, so the books are not aged
 * again for the paper. Print, Cancel and closing the window end the dialog with 1, even after a
 * printer error.
 */
#include "accounts/who_owes_what.h"

#include <memory>

#include "accounts/aging.h"
#include "accounts/aging_text.h"
#include "accounts/payment_terms.h"
#include "platform/desktop.h"
#include "print/print_targets.h"
#include "reports/ids/REPORT.h"
#include "reports/report_pages.h"
#include "services/dialog_skeleton.h"
#include "services/list_font.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "text/today.h"

namespace accounts {
namespace {

using platform::Window;
using namespace ids::report;

constexpr platform::ItemName kNames[] = {{kText, "Who owes what"}};
constexpr std::size_t kWholeText = std::size_t{1} << 30;

void Open(Window d) {
  d.SetText("Who Owes What");
  d.NameItems(kNames);
  services::SetListFont(d, kText);
  platform::SetCursor(platform::CursorShape::Hourglass);
  // The day is taken once, so the aging and both dates in the text agree even when midnight passes
  // meanwhile.
  const text::CalendarDay today = text::Today();
  const int terms = PaymentTermsSetting();
  const Aging aging = AgeAccounts(services::WindowBooks, {today.month, today.day, today.year}, terms);
  d.SetItemText(kText, AgingText(aging, text::DateText(today), terms, text::DateText(today)));
  platform::SetCursor(platform::CursorShape::Arrow);
}

// Prints the listing as the text box shows it, then closes.
void Print(Window d) {
  platform::SetCursor(platform::CursorShape::Hourglass);
  std::unique_ptr<platform::DC> dc = print::CreateDefaultPrinterDC();
  // StartDoc is tried only when there is a DC, and a result of 0 or less counts as failure.
  if (!dc || dc->StartDoc(kWhoOwesWhatJobName) <= 0) {
    platform::SetCursor(platform::CursorShape::Arrow);
    services::Tell(d, "Printer error!");
    d.End(1);
    return;
  }
  reports::DrawReport(*dc, reports::TextBoxLines(d.ItemText(kText, kWholeText)));
  // Releasing the DC here, rather than at the end of the function, finishes with the printer while
  // the hourglass still shows.
  dc.reset();
  platform::SetCursor(platform::CursorShape::Arrow);
  d.End(1);
}

void Cancel(Window d) { d.End(1); }

constexpr services::DialogCommand kCommands[] = {{kPrint, Print}, {kCancel, Cancel}, {2, Cancel}};

constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseEndsWith(1),
};

}  // namespace

bool WHOOWESWHAT(Window d, const platform::Message& m) { return services::AnswerCommonMessage(kDialog, d, m); }

void OpenWhoOwesWhat(Window owner) { platform::DialogBox("REPORT", owner, WHOOWESWHAT); }

}  // namespace accounts
