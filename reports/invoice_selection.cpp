#include "reports/invoice_selection.h"

#include "store/books.h"
#include "store/invoices.h"
#include "store/record_file.h"
#include "text/dates.h"

namespace reports {

bool InvoiceFileOpens(const store::Books& books) {
  return store::RecordFile::Open(books.invoiceFile, store::RecordFile::Access::Read).IsOpen();
}

InvoiceSelection InvoiceSelection::Of(std::string_view from, std::string_view to, services::PaidChoice paidFilter) {
  return {text::ReadDate(from).Key(), text::ReadDate(to).Key(), paidFilter};
}

bool InvoiceSelection::Takes(const store::InvoiceSummary& invoice) const {
  const std::int64_t key = text::ReadDate(store::TextOf(invoice.Date)).Key();
  if (key < fromKey || key > toKey) return false;
  switch (paidFilter) {
    case services::PaidChoice::PaidOnly: return invoice.Paid == store::kPaidInvoice;
    case services::PaidChoice::UnpaidOnly: return invoice.Paid != store::kPaidInvoice;
    default: return true;
  }
}

std::optional<std::vector<store::InvoiceSummary>> SelectInvoices(const store::Books& books, const InvoiceSelection& selection,
                                                                 std::size_t limit) {
  if (!InvoiceFileOpens(books)) return std::nullopt;
  std::vector<store::InvoiceSummary> taken;
  for (const store::InvoiceSummary& invoice : store::LiveInvoices(books)) {
    if (taken.size() >= limit) break;
    if (selection.Takes(invoice)) taken.push_back(invoice);
  }
  return taken;
}

}  // namespace reports
