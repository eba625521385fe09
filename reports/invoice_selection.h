#pragma once
// Which invoices a date range and a paid choice take: the rule the invoice
// report lists by and the purge deletes by. Dates compare as text::Date
// orders them (two-digit years through the century window), so a range can
// run from December 1999 into January 2000.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "services/program_state.h"
#include "store/books.h"
#include "store/records.h"

namespace reports {

// An invoice is taken when from <= the key of its Date <= to, and its Paid
// field is 'P' (paid only), anything else (unpaid only), or either (both).
struct InvoiceSelection {
  std::int64_t fromKey = 0;  // text::Date::Key of the range's ends
  std::int64_t toKey = 0;
  services::PaidChoice paidFilter = services::PaidChoice::PaidOnly;

  static InvoiceSelection Of(std::string_view from, std::string_view to, services::PaidChoice paidFilter);
  bool Takes(const store::InvoiceSummary& invoice) const;
};

// Whether the invoice file can be opened for reading now.
bool InvoiceFileOpens(const store::Books& books);

// The live invoices the selection takes, in file order, at most `limit` of
// them (a taken invoice past the limit is left out); nothing when the
// invoice file cannot be opened. One read of the invoice file.
std::optional<std::vector<store::InvoiceSummary>> SelectInvoices(const store::Books& books, const InvoiceSelection& selection,
                                                                 std::size_t limit = SIZE_MAX);

}  // namespace reports
