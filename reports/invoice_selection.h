#pragma once
// Which invoices a date range and a paid choice take: the rule the invoice
// report lists by and the purge deletes by.
//
// A date text becomes a key year * 10000 + month * 100 + day: the text is
// split at '/' (empty pieces between neighbouring '/' are skipped), the first
// three pieces are month, day and year, each read as a leading number
// (blanks skipped, a sign, digits; no digits read as 0), a missing piece 0.
// Years are two digits, so 00 comes before 99.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "services/program_state.h"
#include "store/books.h"
#include "store/records.h"

namespace reports {

struct DateKey {
  std::int32_t month = 0, day = 0, year = 0;
  // In 32 bits; numbers too large for a date wrap rather than overflow.
  std::int32_t Key() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(year) * 10000u +
                                     static_cast<std::uint32_t>(month) * 100u + static_cast<std::uint32_t>(day));
  }
};

DateKey DateKeyOf(std::string_view date);

// An invoice is taken when from <= the key of its Date <= to, and its Paid
// field is 'P' (paid only), anything else (unpaid only), or either (both).
struct InvoiceSelection {
  std::int32_t fromKey = 0;
  std::int32_t toKey = 0;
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
