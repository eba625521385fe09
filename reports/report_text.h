#pragma once
// The text of the invoice report: a title with the range and today's date,
// the paid choice, a column header, one line per invoice the range and
// choice select (date, number, the client's company and name, the total),
// and the grand total. Lines end in CR LF.
#include <string>
#include <string_view>

#include "services/program_state.h"
#include "store/books.h"

namespace reports {

// The report for this range and paid choice, dated `today` ("MM/DD/YY").
// Empty when the invoice file cannot be opened. Reads the invoice, client
// and charge files once each.
std::string ReportText(const store::Books& books, std::string_view from, std::string_view to,
                       services::PaidChoice paidFilter, std::string_view today);

}  // namespace reports
