// The books of a business across the change of century, for the tests of
// who owes what, the statement and mail: unpaid invoices of 1999, 2000
// and 2026, and those that owe nothing as of 01/03/27 (paid, after that
// day, of 0.00, of a deleted client, deleted).
//
// As of 01/03/27 with invoices due 30 days after their date, by hand:
//
//   client (number shown)     invoice   date      due       days  bucket    amount
//   Acme Tool Supply (1)      00001001  12/15/99  01/14/00  9851  Over 90   120.00
//                             00001002  11/20/26  12/20/26    14  1-30      200.00
//                             00001003  12/10/26  01/09/27    -6  Current    50.00
//   Cole & Sons (3)           00001007  01/03/00  02/02/00  9832  Over 90    40.00
//   Bo Bell (2, no company)   00001004  10/01/26  10/31/26    64  61-90     300.00
//                             00001005  11/01/26  12/01/26    33  31-60      75.50
//
// Acme owes 370.00 (50.00 current, 200.00 1-30, 120.00 over 90), Cole &
// Sons 40.00 (over 90), Bo Bell 375.50 (75.50 31-60, 300.00 61-90): 785.50
// in all, 50.00 / 200.00 / 75.50 / 300.00 / 160.00 by bucket. They are
// listed by their oldest invoice: Acme (1999), Cole & Sons (2000), Bell.
#pragma once

#include <filesystem>

namespace accounts_test {

inline constexpr char kAsOf[] = "01/03/27";
inline constexpr char kAcmeMail[] = "jo@acme.example";

// Writes clients.db, invoices.db, charges.db and an empty scharges.db into
// `home`, and a settings file with the letterhead "Quorvane Supply Co." ...
void WriteCenturyBooks(const std::filesystem::path& home);

}  // namespace accounts_test
