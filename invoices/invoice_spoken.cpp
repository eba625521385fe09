/*
 * Builds the phrase piece by piece from the caller's record, looking up the client by ClientNumber
 * and the charges by Index in WindowBooks.
 */
#include "invoices/invoice_spoken.h"

#include "services/program_state.h"
#include "store/charges.h"
#include "store/clients.h"
#include "text/fixed_width.h"
#include "text/text_format.h"

namespace invoices {

std::string InvoiceSpoken(const store::InvoiceRecord& invoice, bool withTotal) {
  store::ClientRecord client;
  store::ReadClient(services::WindowBooks, invoice.ClientNumber, client);
  // The first line only, as the lists show it.
  const std::string_view company = text::FirstLineCut(store::TextOf(client.Company), sizeof client.Company);
  const std::string_view who = company.empty() ? text::FirstLineCut(store::TextOf(client.Name), sizeof client.Name) : company;
  // Trimming shortens only this view; the padded date in the record stays as it is.
  std::string_view date = store::TextOf(invoice.Date);
  while (!date.empty() && date.back() == ' ') date.remove_suffix(1);  // the editor pads it
  std::string spoken = text::Format("Invoice #%s, %s", store::TextOf(invoice.Number), date);
  // With neither company nor name, the comma goes too.
  if (!who.empty()) spoken += text::Format(", %s", who);
  // Leaves before the charges are read, as for the editor, which passes false.
  if (!withTotal) return spoken;
  const float total = store::TotalOf(store::InvoiceCharges(services::WindowBooks, invoice.Index));
  return spoken + text::Format(", total $%3.2f", total);
}

}  // namespace invoices
