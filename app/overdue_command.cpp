// quorvane overdue [--as-of MM/DD/YY] [--terms DAYS] [--csv]
#include <string>

#include "accounts/aging.h"
#include "accounts/aging_text.h"
#include "app/account_options.h"
#include "app/command_output.h"
#include "app/line_commands.h"
#include "text/today.h"
#include "text/windows_1252.h"

namespace app {

int RunOverdue(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  AccountOptions options;
  bool csv = false;
  options.Declare(parser);
  parser.Flag("--csv", csv);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Read, {&store::Books::invoiceFile, &store::Books::clientFile, &store::Books::chargeFile});
  if (!opened) return kBooksUnusable;
  // The date is taken once, so the ageing and the date printed in the listing's text cannot
  // differ.
  const text::Date asOf = options.AsOf();
  // Both forms of output are made from this one result, so the CSV and the listing show the same
  // accounts for the same date and terms.
  const accounts::Aging aging = accounts::AgeAccounts(opened->books, asOf, options.Terms());
  // The CSV returns before the carriage returns are dropped below, so its line ends stay as
  // AgingCsv made them. A failed write gives status 1.
  if (csv) return WriteOutputFile(*opened, std::string(kStandardOutputName), accounts::AgingCsv(aging)) ? 0 : 1;
  // The listing's own text, its line ends as the terminal's.
  std::string text =
      text::AnsiToUtf8(accounts::AgingText(aging, text::DateText(asOf), options.Terms(), text::TodayText()));
  std::erase(text, '\r');
  return WriteOutputFile(*opened, std::string(kStandardOutputName), text) ? 0 : 1;
}

}  // namespace app
