#include "reports/report.h"

#include "platform/desktop.h"
#include "print/print_targets.h"
#include "reports/ids/REPORT.h"
#include "reports/invoice_selection.h"
#include "reports/report_pages.h"
#include "reports/report_text.h"
#include "services/dialog_skeleton.h"
#include "services/list_font.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "text/today.h"

namespace reports {
namespace {

using platform::Window;
using namespace ids::report;

constexpr char kJobName[] = "Quorvane - Invoice Report";
// What screen readers call the controls that no label names.
constexpr platform::ItemName kNames[] = {{kText, "Invoice report"}};
// A ceiling for reading the text box back, 1073741824, not an expected length.
constexpr std::size_t kWholeText = std::size_t{1} << 30;

void Fill(Window d) {
  services::SetListFont(d, kText);
  platform::SetCursor(platform::CursorShape::Hourglass);
  d.SetItemText(kText, ReportText(services::WindowBooks, services::RangeFrom, services::RangeTo, services::PaidFilter,
                                  text::TodayText()));
  platform::SetCursor(platform::CursorShape::Arrow);
}

// Prints the text as the text box shows it, then closes the report
// whether or not it printed.
void Print(Window d) {
  if (!InvoiceFileOpens(services::WindowBooks)) {
    d.End(1);
    return;
  }
  platform::SetCursor(platform::CursorShape::Hourglass);
  std::unique_ptr<platform::DC> dc = print::CreateDefaultPrinterDC();
  if (!dc || dc->StartDoc(kJobName) <= 0) {
    services::Tell(d, "Printer error!");
    platform::SetCursor(platform::CursorShape::Arrow);
    d.End(1);
    return;
  }
  DrawReport(*dc, TextBoxLines(d.ItemText(kText, kWholeText)));
  dc.reset();
  platform::SetCursor(platform::CursorShape::Arrow);
  d.End(1);
}

void Cancel(Window d) { d.End(1); }

// Enter's and Esc's commands 1 and 2 are not answered.
constexpr services::DialogCommand kCommands[] = {{kPrint, Print}, {kCancel, Cancel}};

void Open(Window d) {
  d.NameItems(kNames);
  Fill(d);
}

constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::DialogAndStatics,
    .close = services::CloseEndsWith(1),
};

}  // namespace

bool REPORT(Window d, const platform::Message& m) { return services::AnswerCommonMessage(kDialog, d, m); }

}  // namespace reports
