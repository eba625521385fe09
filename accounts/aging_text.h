#pragma once
// Who owes what as a listing in the report's fixed-pitch style (80
// columns, CR LF line ends, Windows-1252) and as a CSV table.
//
// The listing's first two lines are its title and what it lists, and its
// third a rule, as the invoice report's are: its printed pages repeat the
// first two at the top of each page.
#include <string>
#include <string_view>

#include "accounts/aging.h"

namespace accounts {

// The listing: title, terms, rule, the column header, one line per client
// (company or name, then the amount in each bucket, blank where none, and
// the total due), a rule and the grand total line.
std::string AgingText(const Aging& aging, std::string_view asOf, int terms, std::string_view today);

// The same clients as a CSV table in UTF-8 with CR LF row ends: a header
// row, then the client's number (as the client editor shows it), company,
// contact, the date of the oldest owed invoice, each bucket and the total
// due, amounts with two decimals.
std::string AgingCsv(const Aging& aging);

// "due 30 days after their date", "due on receipt" (0 days), "due 1 day
// after their date".
std::string TermsWords(int terms);

}  // namespace accounts
