#include "invoices/charge_lines.h"

#include "platform/services.h"
#include "services/fixed_width.h"
#include "services/text_format.h"
#include "store/charges.h"

namespace invoices {

std::string ChargeLineText(const store::ChargeRecord& charge) {
  return services::Format(" %s $%7s", services::CopyFixedWidth(store::TextOf(charge.Description), 37),
                          services::Format("%3.2f", charge.Amount));
}

float FillChargeList(platform::Window dialog, int listId, std::int16_t invoiceIndex) {
  float total = 0.0f;
  platform::SetCursor(platform::CursorShape::Hourglass);
  dialog.ListReset(listId);
  bool first = true;
  for (const store::ChargeRecord& charge : store::InvoiceCharges(invoiceIndex)) {
    const int at = dialog.ListAdd(listId, ChargeLineText(charge));
    dialog.ListSetData(listId, at, charge.Index);
    if (first) dialog.ListSetSelection(listId, at);
    first = false;
    total += charge.Amount;
  }
  platform::SetCursor(platform::CursorShape::Arrow);
  return total;
}

}  // namespace invoices
