#include "reports/date_dialog.h"

#include "reports/date_presets.h"
#include "services/dialog_look.h"
#include "services/program_state.h"
#include "services/today.h"

namespace reports {
namespace {

using platform::Window;

constexpr int kFrom = 100;
constexpr int kTo = 101;
constexpr int kThisMonth = 202;
constexpr int kLastMonth = 203;
constexpr int kAllInvoices = 204;
constexpr int kFirstPaidButton = 600;  // 600 paid, 601 unpaid, 602 both
constexpr int kOk = 924;
constexpr int kCancel = 912;
constexpr std::size_t kDateBuffer = 15;  // RangeFrom and RangeTo hold 14 characters

void Show(Window d, const DateRange& range) {
  d.SetItemText(kFrom, range.from);
  d.SetItemText(kTo, range.to);
  d.SetFocusItem(kOk);
}

void Accept(Window d) {
  services::RangeFrom = d.ItemText(kFrom, kDateBuffer);
  services::RangeTo = d.ItemText(kTo, kDateBuffer);
  for (int choice = 0; choice < 3; ++choice)
    if (d.IsItemChecked(kFirstPaidButton + choice)) services::PaidFilter = choice;
  d.End(1);
}

void Cancel(Window d) {
  services::RangeFrom.clear();
  services::RangeTo.clear();
  d.End(0);
}

bool OnCommand(Window d, int id) {
  switch (id) {
    case kThisMonth: Show(d, ThisMonth(services::Today())); return true;
    case kLastMonth: Show(d, LastMonth(services::Today())); return true;
    case kAllInvoices: Show(d, AllDates()); return true;
    case kOk: Accept(d); return true;
    case kCancel: Cancel(d); return true;
    default: return false;  // Enter's and Esc's commands 1 and 2 among them
  }
}

// Both procedures, the purge's with its own caption.
bool DateProcedure(Window d, const platform::Message& m, const char* caption) {
  switch (m.kind) {
    case platform::Msg::Init:
      if (caption) d.SetText(caption);
      d.SetItemText(kFrom, "00/00/00");
      d.SetItemText(kTo, services::TodayText());
      for (int choice = 0; choice < 3; ++choice) d.CheckItem(kFirstPaidButton + choice, choice == 0);
      return true;
    case platform::Msg::Command: return OnCommand(d, m.id);
    // Close from the system menu acts as Cancel.
    case platform::Msg::SysCommand: return services::AnswerSystemClose(m, [d] { Cancel(d); });
    default: return services::AnswerDialogLook(services::GreyScheme::AllButEntries, m);
  }
}

}  // namespace

bool DATE(Window d, const platform::Message& m) { return DateProcedure(d, m, nullptr); }

bool DATEPURGE(Window d, const platform::Message& m) { return DateProcedure(d, m, "Purge Invoices By Date"); }

}  // namespace reports
