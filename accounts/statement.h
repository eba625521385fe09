#pragma once
// The statement of account of one client: the letterhead, the client's
// address as the invoice prints it, "Statement as of ...", the terms, each
// owed invoice (number, date, due date, days past due, amount), the amounts
// by days past due, the total due and, when an invoice is past due, a
// reminder worded by how long the oldest one is.
//
// The statement is a list of lines of kinds, which its text (standard
// output) writes one after another and its printed page sets each in the
// face of its kind.
#include <cstdint>
#include <string>
#include <vector>

#include "accounts/aging.h"
#include "services/address_block.h"
#include "store/books.h"
#include "text/dates.h"

namespace accounts {

struct StatementDocument {
  std::vector<std::string> letterhead;  // the printed letterhead lines, as on the invoice
  bool usingLetterhead = false;         // the first page starts lower, below a pre-printed letterhead
  services::AddressBlock to;            // mailing style, with its attention line
  std::string asOf;                     // "MM/DD/YY"
  int terms = 0;
  ClientAccount account;
};

// The client's statement with the settings and the books as they are now.
StatementDocument LoadStatement(const store::Books& books, std::int16_t clientNumber, const text::Date& asOf,
                                int terms);

enum class LineKind {
  Letterhead,
  Title,      // "Statement as of MM/DD/YY"
  ToHeading,  // "To:"
  Address,
  Attention,
  Terms,
  TableHeader,
  TableRule,
  Row,  // one owed invoice, or the line that says there is none
  AgingHeader,
  AgingValues,
  Total,
  Reminder,  // one line of the reminder paragraph, at most 70 characters
  Gap,       // an empty line
};

struct StatementLine {
  LineKind kind;
  std::string text;  // Windows-1252
};

std::vector<StatementLine> StatementLines(const StatementDocument& statement);

// The lines with '\n' after each (Windows-1252).
std::string StatementText(const StatementDocument& statement);

// The reminder for an account by the most days an invoice is past due:
// none up to the due date, a friendly one from 1 day, a firmer one from 31,
// a final one from 61.
std::string ReminderOf(const ClientAccount& account);

}  // namespace accounts
