#include "reports/date_dialog.h"

#include <array>

#include "reports/date_presets.h"
#include "reports/ids/DATE.h"
#include "services/dialog_skeleton.h"
#include "services/program_state.h"
#include "text/today.h"

namespace reports {
namespace {

using platform::Window;
using namespace ids::date;

// The paid buttons and the choice each stands for (PaidFilter).
struct PaidButton {
  platform::RadioButtonId button;
  services::PaidChoice choice;
};
constexpr std::array<PaidButton, 3> kPaidButtons{{
    {kPaid, services::PaidChoice::PaidOnly},
    {kUnpaid, services::PaidChoice::UnpaidOnly},
    {kBoth, services::PaidChoice::PaidAndUnpaid},
}};
constexpr std::size_t kDateBuffer = 15;  // RangeFrom and RangeTo hold 14 characters

// Moves the focus to OK so that a preset can be confirmed at once; the paid buttons keep their
// state.
void Show(Window d, const DateRange& range) {
  d.SetItemText(kFrom, range.from);
  d.SetItemText(kTo, range.to);
  d.SetFocusItem(kOk);
}

void Accept(Window d) {
  services::RangeFrom = d.ItemText(kFrom, kDateBuffer);
  services::RangeTo = d.ItemText(kTo, kDateBuffer);
  for (const PaidButton& b : kPaidButtons)
    if (d.IsItemChecked(b.button)) services::PaidFilter = b.choice;
  d.End(1);
}

// Empties only the dates; PaidFilter stays as it was.
void Cancel(Window d) {
  services::RangeFrom.clear();
  services::RangeTo.clear();
  d.End(0);
}

void ShowThisMonth(Window d) { Show(d, ThisMonth(text::Today())); }
void ShowLastMonth(Window d) { Show(d, LastMonth(text::Today())); }
void ShowAllDates(Window d) { Show(d, AllDates()); }

constexpr std::array<services::DialogCommand, 5> kCommands{{
    {kThisMonth, ShowThisMonth}, {kLastMonth, ShowLastMonth}, {kAllInvoices, ShowAllDates},
    {kOk, Accept}, {kCancel, Cancel},
}};

void Open(Window d) {
  d.SetItemText(kFrom, "00/00/00");
  d.SetItemText(kTo, text::TodayText());
  for (const PaidButton& b : kPaidButtons) d.CheckItem(b.button, b.button == kPaid);
}

// What both procedures answer. Enter's and Esc's commands 1 and 2 are not
// answered.
constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::AllButEntries,
    // Close from the system menu acts as Cancel.
    .close = services::CloseRunsCommand(kCancel),
};

}  // namespace

bool DATE(Window d, const platform::Message& m) { return services::AnswerCommonMessage(kDialog, d, m); }

// The purge's dialog has its own caption, set before the dates are filled.
bool DATEPURGE(Window d, const platform::Message& m) {
  if (m.kind == platform::Msg::Init) d.SetText("Purge Invoices By Date");
  return services::AnswerCommonMessage(kDialog, d, m);
}

}  // namespace reports
