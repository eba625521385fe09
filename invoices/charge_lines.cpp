/*
 * Shows an invoice's charges in a list box and adds them up. The charges are read once, and both
 * the lines and the returned total come from that one reading, so they agree.
 */
#include "invoices/charge_lines.h"

#include <vector>

#include "platform/desktop.h"
#include "services/program_state.h"
#include "store/charges.h"
#include "text/fixed_width.h"
#include "text/text_format.h"

namespace invoices {

std::string ChargeLineText(const store::ChargeRecord& charge) {
  // An amount of 12.5 gives "$  12.50"; one longer than seven characters widens the line.
  return text::Format(" %s $%7s", text::CopyFixedWidth(store::TextOf(charge.Description), 37),
                      text::Format("%3.2f", store::CountedAmount(charge.Amount)));
}

float FillChargeList(platform::Window dialog, platform::ListBoxId listId, std::int16_t invoiceIndex) {
  platform::SetCursor(platform::CursorShape::Hourglass);
  dialog.ListReset(listId);
  const std::vector<store::ChargeRecord> charges = store::InvoiceCharges(services::WindowBooks, invoiceIndex);
  platform::ListLines lines;
  for (const store::ChargeRecord& charge : charges) lines.Add(ChargeLineText(charge), charge.Index);
  // A negative result means there is no line to select.
  if (const int first = dialog.ListFill(listId, std::move(lines)); first >= 0) dialog.ListSetSelection(listId, first);
  platform::SetCursor(platform::CursorShape::Arrow);
  return store::TotalOf(charges);
}

}  // namespace invoices
