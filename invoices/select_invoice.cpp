#include "invoices/select_invoice.h"

#include "clients/mini_select_client.h"
#include "invoices/edit_invoice.h"
#include "invoices/invoice_lines.h"
#include "invoices/purge.h"
#include "print/export_text.h"
#include "print/get_file_name.h"
#include "print/print_preview.h"
#include "reports/date_dialog.h"
#include "services/dialog_look.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "services/store_errors.h"
#include "services/today.h"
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

// Reads the selected invoice into CurrentInvoice; false with none selected.
bool ReadSelected(Window d) {
  const int n = Selected(d);
  if (n < 0) return false;
  store::ReadInvoice(static_cast<std::int16_t>(n), CurrentInvoice);
  return true;
}

void Refill(Window d) { FillInvoiceList(d, kList, services::InvoiceSortOrder); }

// Opens the editor on CurrentInvoice, then writes it back however the
// editor was closed.
void EditCurrent(Window d) {
  platform::DialogBox("EDITINVOICE", d, EDITINVOICE);
  services::ReportStoreFailure(d, store::WriteInvoice(CurrentInvoice.Index, CurrentInvoice));
}

void Edit(Window d) {
  if (!ReadSelected(d)) return;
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
  store::SetText(CurrentInvoice.Date, services::TodayText());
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

void Print(Window d) {
  if (ReadSelected(d)) print::OpenPrintPreview(d);
}

void Export(Window d) {
  if (!ReadSelected(d)) return;
  if (platform::DialogBox("GETFILENAME", d, print::GETFILENAMEPROC) != 0)
    print::ExportInvoiceText(d, services::ExportFileName, CurrentInvoice);
}

// Warns, asks for the range, and purges it when both dates were given.
void Purge(Window d) {
  if (!services::AskYesNo(d, "Purge deletes a range of invoices permanently!\n\nAre you sure you want to begin this?",
                          platform::MbIcon::Question, services::DefaultAnswer::No, "Invoice Purge"))
    return;
  platform::DialogBox("DATE", d, reports::DATEPURGE);
  if (services::RangeFrom.empty() || services::RangeTo.empty()) return;
  PurgeInvoices(d, services::RangeFrom, services::RangeTo);
  Refill(d);
}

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
