#include "invoices/select_invoice.h"

#include <algorithm>
#include <array>
#include <string>

#include "accounts/send_preview.h"
#include "clients/mini_select_client.h"
#include "invoices/ids/SELECTINVOICE.h"
#include "invoices/edit_invoice.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_spoken.h"
#include "invoices/purge.h"
#include "print/export_text.h"
#include "print/get_file_name.h"
#include "print/print_preview.h"
#include "reports/date_dialog.h"
#include "services/dialog_skeleton.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "services/store_errors.h"
#include "store/charges.h"
#include "store/invoice_copy.h"
#include "store/invoice_numbers.h"
#include "store/invoices.h"
#include "text/today.h"

namespace invoices {
namespace {

using platform::Window;
using services::CurrentInvoice;
using namespace ids::selectinvoice;

// The list's context menu runs this command; it has no button.
constexpr int kNewLikeThis = 930;

// What screen readers call the controls that no label names.
constexpr platform::ItemName kNames[] = {{kList, "Invoices"}};

// The sort buttons and the order each stands for (InvoiceSortOrder).
struct OrderButton {
  platform::RadioButtonId button;
  services::SortOrder order;
};
constexpr std::array<OrderButton, 4> kOrderButtons{{
    {kSortNatural, services::SortOrder::Natural},
    {kSortByDate, services::SortOrder::ByDate},
    {kSortByNumber, services::SortOrder::ByNumber},
    {kSortByClient, services::SortOrder::ByClient},
}};

// A sort order as it is said.
const char* SortSpoken(services::SortOrder order) {
  switch (order) {
    case services::SortOrder::Natural: return "file order";
    case services::SortOrder::ByDate: return "date";
    case services::SortOrder::ByNumber: return "invoice number";
    case services::SortOrder::ByClient: return "client name";
  }
  return "";
}

// The selected invoice's index, or -1 with none.
int Selected(Window d) {
  const int sel = d.ListSelection(kList);
  return sel < 0 ? -1 : d.ListData(kList, sel);
}

// Reads the selected invoice into CurrentInvoice; false with none selected.
bool ReadSelected(Window d) {
  const int n = Selected(d);
  if (n < 0) return false;
  store::ReadInvoice(services::WindowBooks, static_cast<std::int16_t>(n), CurrentInvoice);
  return true;
}

// Rebuilds the list. The line a screen reader says is current stays
// selected: the invoice `keep` when it is listed, else the line at `row`
// (the nearest there is), else the first.
void Refill(Window d, int keep = -1, int row = -1) {
  FillInvoiceList(d, kList, services::InvoiceSortOrder);
  const int count = d.ListCount(kList);
  if (count == 0) return;
  int at = keep >= 0 ? d.ListFindData(kList, keep) : -1;
  if (at < 0 && row >= 0) at = std::min(row, count - 1);
  if (at >= 0) d.ListSetSelection(kList, at);
}

// Opens the editor on CurrentInvoice, then writes it back however the
// editor was closed.
void EditCurrent(Window d) {
  platform::DialogBox("EDITINVOICE", d, EDITINVOICE);
  services::ReportStoreFailure(d, store::WriteInvoice(services::WindowBooks, CurrentInvoice.Index, CurrentInvoice));
}

bool Edit(Window d) {
  if (!ReadSelected(d)) return true;
  EditCurrent(d);
  Refill(d, CurrentInvoice.Index);
  return true;
}

// Returns false when the list and the focus are to stay as they are.
bool New(Window d) {
  // A full or unreadable invoice file gets no new invoice: say so and stop.
  if (!services::ReportStoreFailure(d, store::PrepareNewInvoice(services::WindowBooks, CurrentInvoice))) return false;
  platform::DialogBox("MINISELECTCLIENT", d, clients::MINISELECTCLIENT);
  if (CurrentInvoice.ClientNumber == -1) return false;
  // Charges still naming the new invoice's free slot were left by an
  // interrupted delete; they are not this invoice's lines.
  if (!services::ReportStoreFailure(d, store::DeleteInvoiceCharges(services::WindowBooks, CurrentInvoice.Index)))
    return false;
  store::SetText(CurrentInvoice.Date, text::TodayText());
  CurrentInvoice.Paid = store::kUnpaidInvoice;
  // The next number; the editor selects it on focus, so typing replaces it.
  store::SetText(CurrentInvoice.Number, store::NextInvoiceNumber(services::WindowBooks));
  EditCurrent(d);
  Refill(d, CurrentInvoice.Index);
  return true;
}

// Why a copy of the selected invoice cannot be made, for the user.
std::string CopyRefusal(const store::InvoiceCopy& plan) {
  const auto count = [](std::int32_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
  };
  if (plan.status.code == store::StatusCode::Full && plan.status.file == services::WindowBooks.chargeFile)
    return "The file " + plan.status.file + " has room for " + count(plan.room, "more charge") +
           ", and this invoice has " + count(plan.lines, "line") + ".\n\nNo new invoice was made.";
  return store::StatusMessage(plan.status);
}

// New invoice like this: a new invoice like the selected one, made with
// its lines in one change, then edited and written back as New's is.
bool NewLikeThis(Window d) {
  const int n = Selected(d);
  if (n < 0) return true;
  store::InvoiceCopy plan = store::PlanInvoiceCopy(services::WindowBooks, static_cast<std::int16_t>(n), text::TodayText());
  if (!plan.status.IsOk()) {
    services::Tell(d, CopyRefusal(plan));
    return true;
  }
  if (!services::ReportStoreFailure(d, plan.changes.Apply(services::WindowBooks))) return true;
  CurrentInvoice = plan.invoice;
  EditCurrent(d);
  Refill(d, CurrentInvoice.Index);
  return true;
}

// After a delete the line that took its place is selected; after No the
// invoice stays selected.
bool Delete(Window d) {
  const int n = Selected(d);
  const int row = d.ListSelection(kList);
  std::string about;
  if (n >= 0) {
    store::InvoiceRecord invoice;
    store::ReadInvoice(services::WindowBooks, static_cast<std::int16_t>(n), invoice);
    about = InvoiceSpoken(invoice);
  }
  bool deleted = false;
  if (n >= 0 && services::AskYesNo(d, "Ready to delete invoice...\n\nAre you sure?", platform::MbIcon::Stop,
                                   services::DefaultAnswer::No, services::kProgramCaption, about))
    deleted = services::ReportStoreFailure(d, store::DeleteInvoice(services::WindowBooks, static_cast<std::int16_t>(n)));
  Refill(d, n, row);
  d.SetFocusItemTelling(kClose, deleted ? "Invoice deleted" : "Nothing deleted");
  return false;  // the focus is on Close, and told what happened
}

bool Print(Window d) {
  if (ReadSelected(d)) print::OpenPrintPreview(d);
  return true;
}

bool Export(Window d) {
  if (!ReadSelected(d)) return true;
  if (platform::DialogBox("GETFILENAME", d, print::GETFILENAMEPROC) != 0)
    print::ExportInvoiceText(d, services::ExportFileName, CurrentInvoice);
  return true;
}

// Warns, asks for the range, and purges it when both dates were given.
bool Purge(Window d) {
  if (!services::AskYesNo(d, "Purge deletes a range of invoices permanently!\n\nAre you sure you want to begin this?",
                          platform::MbIcon::Question, services::DefaultAnswer::No, "Invoice Purge"))
    return true;
  platform::DialogBox("DATE", d, reports::DATEPURGE);
  if (services::RangeFrom.empty() || services::RangeTo.empty()) return true;
  PurgeInvoices(d, services::RangeFrom, services::RangeTo);
  Refill(d);
  return true;
}

bool Copy(Window d) {
  Refill(d);
  return true;
}

bool Close(Window d) {
  d.End(1);
  return false;
}

// Each command returns true when the focus then goes to Close.
template <bool (*Run)(Window dialog)>
void ThenFocusClose(Window d) {
  if (Run(d)) d.SetFocusItem(kClose);
}

// The selected invoice in the preview of what is sent, ready to mail or
// to save; the focus back on the list the menu came from.
template <accounts::PreviewStart Start>
void SendSelected(Window d) {
  if (ReadSelected(d)) accounts::OpenSendPreview(d, accounts::OutgoingDocument::OfInvoice(CurrentInvoice), Start);
  d.SetFocusItem(kList);
}

// Commands of the list's context menu that no button of the template has.
constexpr int kMailPdfItem = 2001, kSavePdfItem = 2002;

constexpr std::array<services::DialogCommand, 11> kCommands{{
    {kEdit, ThenFocusClose<Edit>}, {kNew, ThenFocusClose<New>}, {kPrint, ThenFocusClose<Print>},
    {kExport, ThenFocusClose<Export>}, {kDelete, ThenFocusClose<Delete>}, {kPurge, ThenFocusClose<Purge>},
    {kCopy, ThenFocusClose<Copy>}, {kClose, ThenFocusClose<Close>},
    {kNewLikeThis, ThenFocusClose<NewLikeThis>},
    {kMailPdfItem, SendSelected<accounts::PreviewStart::Mail>},
    {kSavePdfItem, SendSelected<accounts::PreviewStart::SavePdf>},
}};

// The list's context menu (right button, Menu key, Shift+F10), on the
// selected invoice.
constexpr platform::MenuItem kListMenuItems[] = {
    {kNewLikeThis, "New invoice &like this\x85"}, {kMailPdfItem, "&Mail as PDF\x85"}, {kSavePdfItem, "&Save as PDF\x85"}};
constexpr services::ContextMenu kMenus[] = {{kList, kListMenuItems}};

void Open(Window d) {
  d.NameItems(kNames);
  for (const OrderButton& b : kOrderButtons) d.CheckItem(b.button, b.order == services::InvoiceSortOrder);
  Refill(d);
}

// Enter's and Esc's 1 and 2 are in no row: they are not answered.
constexpr services::DialogSkeleton kDialog{
    .init = Open,
    .commands = kCommands,
    .look = services::GreyScheme::AllButEntries,
    .close = services::CloseEndsWith(1),
    .menus = kMenus,
};

bool OnCommand(Window d, const platform::Message& m) {
  if (m.id == kList) {
    if (m.notify == platform::Notify::DblClk) d.PostCommand(kEdit);
    return true;
  }
  for (const OrderButton& b : kOrderButtons)
    if (m.id == b.button) {
      // The invoice selected stays selected in its new place.
      const int keep = Selected(d);
      services::InvoiceSortOrder = b.order;
      Refill(d, keep);
      d.SetFocusItem(kList);
      d.Say(std::string("Sorted by ") + SortSpoken(b.order));
      return true;
    }
  return services::AnswerCommonMessage(kDialog, d, m);
}

}  // namespace

bool SELECTINVOICE(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Command: return OnCommand(d, m);
    default: return services::AnswerCommonMessage(kDialog, d, m);
  }
}

}  // namespace invoices
