#pragma once
// The lines of the invoice list: one per live invoice, beginning with the
// field its sort order sorts by, in fixed columns.
#include <string>
#include <string_view>

#include "platform/window.h"
#include "services/program_state.h"
#include "store/client_names.h"
#include "store/records.h"

namespace invoices {

// The month, day and year of a date text: runs of digits, each ended by any
// other character. A group that got no digit is empty; each keeps at most
// four digits.
struct DateGroups {
  std::string month, day, year;
};
DateGroups SplitDate(std::string_view date);

// The line of an invoice in a sort order, with its client's name and company.
std::string InvoiceLineText(services::SortOrder order, const store::InvoiceSummary& invoice,
                            const store::ClientNames& client);
std::string InvoiceLineText(services::SortOrder order, const store::InvoiceSummary& invoice,
                            const store::ClientNameView& client);

// Re-creates the list control `listId`, sorted for every order but the
// natural one, and fills it with the live invoices in file order, each with
// its invoice index as item data; the first of them is selected. The date
// order sorts by the dates as text::Date orders them (a 12/15/99 before an
// 01/03/00), lines of one date by their texts.
void FillInvoiceList(platform::Window dialog, platform::ListBoxId listId, services::SortOrder order);

}  // namespace invoices
