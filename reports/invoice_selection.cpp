#include "reports/invoice_selection.h"

#include "store/books.h"
#include "store/invoices.h"
#include "store/record_file.h"

namespace reports {
namespace {

// The leading number of a piece: blanks, an optional sign, digits. Kept in
// 32 bits as the key is; an absurdly long run of digits wraps.
std::int32_t LeadingNumber(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size() && (piece[i] == ' ' || (piece[i] >= '\t' && piece[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
  std::uint32_t value = 0;
  for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(piece[i] - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace

bool InvoiceFileOpens(const store::Books& books) {
  return store::RecordFile::Open(books.invoiceFile, store::RecordFile::Access::Read).IsOpen();
}

DateKey DateKeyOf(std::string_view date) {
  std::int32_t parts[3] = {0, 0, 0};
  int taken = 0;
  std::size_t at = 0;
  while (taken < 3 && at < date.size()) {
    const std::size_t slash = date.find('/', at);
    const std::size_t end = slash == std::string_view::npos ? date.size() : slash;
    if (end > at) parts[taken++] = LeadingNumber(date.substr(at, end - at));
    at = end + 1;
  }
  return {parts[0], parts[1], parts[2]};
}

InvoiceSelection InvoiceSelection::Of(std::string_view from, std::string_view to, services::PaidChoice paidFilter) {
  return {DateKeyOf(from).Key(), DateKeyOf(to).Key(), paidFilter};
}

bool InvoiceSelection::Takes(const store::InvoiceSummary& invoice) const {
  const std::int32_t key = DateKeyOf(store::TextOf(invoice.Date)).Key();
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
