#include "invoices/select_invoice.h"

#include <array>
#include <ctime>

#include "clients/mini_select_client.h"
#include "invoices/edit_invoice.h"
#include "invoices/invoice_lines.h"
#include "print/print_preview.h"
#include "services/dialog_look.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "services/store_errors.h"
#include "services/text_format.h"
#include "store/charges.h"
#include "store/invoices.h"

namespace invoices {
namespace {

using platform::Window;
using services::CurrentInvoice;

constexpr int kList = 100;
constexpr int kClose = 905;
constexpr int kFirstOrderButton = 801;  // 801 natural, 802 date, 803 number, 804 client

// The selected invoice's index, or -1 with none.
int Selected(Window d) {
  const int sel = d.ListSelection(kList);
  return sel < 0 ? -1 : d.ListData(kList, sel);
}

void Refill(Window d) { FillInvoiceList(d, kList, services::InvoiceSortOrder); }

// Today as "MM/DD/YY".
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return services::Format("%02i/%02i/%02i", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
}

// Opens the editor on CurrentInvoice, then writes it back however the
// editor was closed.
void EditCurrent(Window d) {
  platform::DialogBox("EDITINVOICE", d, EDITINVOICE);
  services::ReportStoreFailure(d, store::WriteInvoice(CurrentInvoice.Index, CurrentInvoice));
}

void Edit(Window d) {
  const int n = Selected(d);
  if (n < 0) return;
  store::ReadInvoice(static_cast<std::int16_t>(n), CurrentInvoice);
  EditCurrent(d);
  Refill(d);
}

// Returns false when the list and the focus are to stay as they are.
bool New(Window d) {
  // A full or unreadable invoice file gets no new invoice: say so and stop.
  if (!services::ReportStoreFailure(d, store::PrepareNewInvoice(CurrentInvoice))) return false;
  platform::DialogBox("MINISELECTCLIENT", d, clients::MINISELECTCLIENT);
  if (CurrentInvoice.ClientNumber == -1) return false;
  // Charges still naming the new invoice's free slot were left by an
  // interrupted delete; they are not this invoice's lines.
  if (!services::ReportStoreFailure(d, store::DeleteInvoiceCharges(CurrentInvoice.Index))) return false;
  store::SetText(CurrentInvoice.Date, Today());
  CurrentInvoice.Paid = 'A';
  store::SetText(CurrentInvoice.Number, "00000000");
  EditCurrent(d);
  Refill(d);
  return true;
}

void Delete(Window d) {
  const int n = Selected(d);
  if (n >= 0 && services::AskYesNo(d, "Ready to delete invoice...\n\nAre you sure?", platform::MbIcon::Stop))
    services::ReportStoreFailure(d, store::DeleteInvoice(static_cast<std::int16_t>(n)));
  Refill(d);
}

// Export and Purge open the dialogs of the report windows; the invoice they
// work on is read here.
void Print(Window d) {
  const int n = Selected(d);
  if (n < 0) return;
  store::ReadInvoice(static_cast<std::int16_t>(n), CurrentInvoice);
  print::OpenPrintPreview(d);
}

void Export(Window d) {
  const int n = Selected(d);
  if (n >= 0) store::ReadInvoice(static_cast<std::int16_t>(n), CurrentInvoice);
}

void Purge(Window) {}

void SortBy(Window d, int button) {
  services::InvoiceSortOrder = button - kFirstOrderButton;
  Refill(d);
  d.SetFocusItem(kList);
}

bool OnCommand(Window d, const platform::Message& m) {
  switch (m.id) {
    case kList:
      if (m.notify == platform::Notify::DblClk) d.PostCommand(922);
      return true;
    case 801:
    case 802:
    case 803:
    case 804: SortBy(d, m.id); return true;
    case 922: Edit(d); break;
    case 923:
      if (!New(d)) return true;
      break;
    case 906: Print(d); break;
    case 916: Export(d); break;
    case 918: Delete(d); break;
    case 917: Purge(d); break;
    case 205: Refill(d); break;
    case kClose: d.End(1); return true;
    default: return false;  // Enter's and Esc's commands 1 and 2 among them
  }
  d.SetFocusItem(kClose);
  return true;
}

}  // namespace

bool SELECTINVOICE(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Init:
      for (int order = 0; order < 4; ++order)
        d.CheckItem(kFirstOrderButton + order, order == services::InvoiceSortOrder);
      Refill(d);
      return true;
    case platform::Msg::Command: return OnCommand(d, m);
    case platform::Msg::SysCommand: return services::AnswerSystemClose(m, [d] { d.End(1); });
    default: return services::AnswerDialogLook(services::GreyScheme::AllButEntries, m);
  }
}

}  // namespace invoices
