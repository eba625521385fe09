#include "invoices/edit_invoice.h"

#include <algorithm>
#include <array>
#include <string>

#include "invoices/charge_lines.h"
#include "invoices/ids/EDITINVOICE.h"
#include "invoices/edit_charge.h"
#include "invoices/invoice_spoken.h"
#include "print/print_preview.h"
#include "services/dialog_skeleton.h"
#include "services/list_font.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "services/store_errors.h"
#include "store/charges.h"
#include "store/invoice_numbers.h"
#include "text/text_format.h"

namespace invoices {
namespace {

using platform::Window;
using services::CurrentCharge;
using services::CurrentInvoice;
using namespace ids::editinvoice;

constexpr std::size_t kDateWidth = 8;

// The Number the editor opened with. A number kept as it was is not asked
// about again, so that invoices numbered alike before (the old default
// 00000000) can be edited without a question each time.
std::string numberAtOpening;

// Rebuilds the list and the total after a charge command. The list shows
// the rows it showed before, with the line at `row` selected (the nearest
// there is), so that the user stays where the work was.
void Refresh(Window d, int row) {
  const int top = d.ListTopIndex(kList);
  const float total = FillChargeList(d, kList, CurrentInvoice.Index);
  d.SetItemText(kTotal, text::Format("$%3.2f", total));
  d.SetItemDescription(kList, text::Format("Total $%3.2f", total));
  const int count = d.ListCount(kList);
  if (count == 0) return;
  if (top > 0) d.ListSetTopIndex(kList, top);
  d.ListSetSelection(kList, std::clamp(row, 0, count - 1));
}

// The total as the label shows it, with its word: "Total $163.50".
std::string TotalSpoken(Window d) { return "Total " + d.ItemText(kTotal, 32); }

// A charge line's description without the columns' blanks.
std::string FirstWordsOf(Window d, int row) {
  std::string line = d.ListText(kList, row);
  const std::size_t dollar = line.rfind(" $");
  if (dollar != std::string::npos) line.resize(dollar);
  const std::size_t start = line.find_first_not_of(' ');
  const std::size_t end = line.find_last_not_of(' ');
  return start == std::string::npos ? std::string() : line.substr(start, end - start + 1);
}

// Each edit box with the field it fills: the field's capacity limits what
// can be typed.
template <std::size_t N>
void Take(Window d, platform::EditId id, char (&field)[N]) {
  store::SetText(field, d.ItemText(id, N));
}

// The date is padded with blanks to its full width: "1/2/99" is stored with two blanks after it.
// The size passed to ItemText counts one more than the characters wanted.
void TakeDate(Window d) {
  std::string date = d.ItemText(kDate, kDateWidth + 1);
  date.resize(kDateWidth, ' ');
  store::SetText(CurrentInvoice.Date, date);
}

// The result is the charge's index in the charge file, not its line number in the list; -1 means
// no line is selected.
int SelectedCharge(Window d) {
  const int sel = d.ListSelection(kList);
  return sel < 0 ? -1 : d.ListData(kList, sel);
}

void NewCharge(Window d) {
  // A full or unreadable charge file gets no new line: say so and stop.
  if (!services::ReportStoreFailure(d, store::PrepareNewCharge(services::WindowBooks, CurrentCharge))) return;
  CurrentCharge.InvoiceIndex = CurrentInvoice.Index;
  const int before = d.ListCount(kList);
  CurrentCharge.Position = static_cast<std::int16_t>(before);
  platform::DialogBox("EDITCHARGE", d, EDITCHARGE);
  // The new line, when there is one, else the line that was selected.
  const int selected = d.ListSelection(kList);
  Refresh(d, selected);
  if (d.ListCount(kList) > before) d.ListSetSelection(kList, d.ListCount(kList) - 1);
}

void EditCharge(Window d) {
  const int n = SelectedCharge(d);
  if (n >= 0) {
    store::ReadCharge(services::WindowBooks, static_cast<std::int16_t>(n), CurrentCharge);
    platform::DialogBox("EDITCHARGE", d, EDITCHARGE);
  }
  Refresh(d, d.ListSelection(kList));
  d.SetFocusItem(kList);
}

void DeleteCharge(Window d) {
  const int n = SelectedCharge(d);
  bool deleted = false;
  if (n >= 0 && services::AskYesNo(d, "Ready to delete charge...\n\nAre you sure?", platform::MbIcon::Stop))
    deleted = services::ReportStoreFailure(
        d, store::DeleteCharge(services::WindowBooks, static_cast<std::int16_t>(n), CurrentInvoice.Index));
  // The line that moved into the deleted one's place, or the new last one.
  Refresh(d, d.ListSelection(kList));
  d.SetFocusItemTelling(kClose, deleted ? "Charge deleted, " + TotalSpoken(d) : "Nothing deleted");
}

// Up (-1) and Down (+1): the selected line changes places with its neighbour.
void Move(Window d, int step) {
  const int sel = d.ListSelection(kList);
  const int other = sel + step;
  bool moved = false;
  if (sel >= 0 && other >= 0 && other < d.ListCount(kList)) {
    const int upper = step < 0 ? other : sel;
    moved = services::ReportStoreFailure(
        d, store::SwapChargePositions(services::WindowBooks, static_cast<std::int16_t>(d.ListData(kList, upper)),
                                      static_cast<std::int16_t>(d.ListData(kList, upper + 1))));
  }
  // The moved line stays selected in its new place; what moved, and where
  // to, is said as the focus reaches Close.
  Refresh(d, moved ? other : sel);
  const int count = d.ListCount(kList);
  std::string result = "Nothing to move";
  if (moved) result = text::Format("%s moved to line %d of %d", FirstWordsOf(d, other), other + 1, count);
  else if (sel >= 0) result = step < 0 ? "Already the first line" : "Already the last line";
  d.SetFocusItemTelling(kClose, result);
}

void Init(Window d) {
  // Heard when the editor opens: which invoice, and (as the charge list's
  // description, below) its total.
  d.SetDescription(InvoiceSpoken(CurrentInvoice, false));
  services::SetListFont(d, kList);
  Refresh(d, 0);
  d.SetItemText(kNumber, store::TextOf(CurrentInvoice.Number));
  d.SetItemText(kDate, store::TextOf(CurrentInvoice.Date));
  d.SetItemText(kPrivateNotes, store::TextOf(CurrentInvoice.PrivateNotes));
  d.SetItemText(kPrintedNotes, store::TextOf(CurrentInvoice.PrintedNotes));
  d.LimitItemText(kNumber, sizeof CurrentInvoice.Number - 1);
  d.LimitItemText(kDate, kDateWidth);
  d.LimitItemText(kPrivateNotes, sizeof CurrentInvoice.PrivateNotes - 1);
  d.LimitItemText(kPrintedNotes, sizeof CurrentInvoice.PrintedNotes - 1);
  d.CheckItem(kPaid, CurrentInvoice.Paid == store::kPaidInvoice);
  numberAtOpening = store::TextOf(CurrentInvoice.Number);
}

void Paid(Window d) {
  const bool paid = d.IsItemChecked(kPaid);
  CurrentInvoice.Paid = paid ? store::kPaidInvoice : store::kUnpaidInvoice;
  d.SetFocusItemTelling(kClose, paid ? "Marked paid" : "Marked not paid");
}

// A number changed to that of another live invoice is saved only when the
// user says so; else the number box has the focus again, its text selected.
bool NumberAccepted(Window d) {
  const std::string_view number = store::TextOf(CurrentInvoice.Number);
  if (store::ComparedNumber(number) == store::ComparedNumber(numberAtOpening)) return true;
  if (store::InvoicesNumbered(services::WindowBooks, number, CurrentInvoice.Index).empty()) return true;
  const std::string question =
      "Invoice " + std::string(store::ComparedNumber(number)) + " already exists. Save this one with the same number?";
  if (services::AskYesNo(d, question, platform::MbIcon::Question)) return true;
  d.SetFocusItem(kNumber);
  d.SelectItemText(kNumber);
  return false;
}

void Close(Window d) {
  Take(d, kNumber, CurrentInvoice.Number);
  TakeDate(d);
  Take(d, kPrivateNotes, CurrentInvoice.PrivateNotes);
  Take(d, kPrintedNotes, CurrentInvoice.PrintedNotes);
  if (NumberAccepted(d)) d.End(1);
}

void Print(Window d) {
  // Print takes what it prints; the private notes stay as they were.
  Take(d, kNumber, CurrentInvoice.Number);
  Take(d, kPrintedNotes, CurrentInvoice.PrintedNotes);
  TakeDate(d);
  print::OpenPrintPreview(d);
  d.SetFocusItem(kClose);
}

void Up(Window d) { Move(d, -1); }
void Down(Window d) { Move(d, +1); }

constexpr std::array<services::DialogCommand, 8> kCommands{{
    {kPaid, Paid}, {kClose, Close}, {kPrint, Print}, {kNew, NewCharge},
    {kDelete, DeleteCharge}, {kEdit, EditCharge}, {kUp, Up}, {kDown, Down},
}};

// Enter's and Esc's 1 and 2 are in no row: they are not answered.
constexpr services::DialogSkeleton kDialog{
    .init = Init,
    .commands = kCommands,
    .look = services::GreyScheme::AllButEntries,
    // The title bar's close is Close: the typed fields are kept, and a
    // duplicate number asks as Close asks.
    .close = services::CloseRunsCommand(kClose),
};

bool OnCommand(Window d, const platform::Message& m) {
  if (m.id == kList) {
    if (m.notify == platform::Notify::DblClk) d.PostCommand(kEdit);
    return true;
  }
  return services::AnswerCommonMessage(kDialog, d, m);
}

}  // namespace

bool EDITINVOICE(Window d, const platform::Message& m) {
  switch (m.kind) {
    case platform::Msg::Command: return OnCommand(d, m);
    default: return services::AnswerCommonMessage(kDialog, d, m);
  }
}

}  // namespace invoices
