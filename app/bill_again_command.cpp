// quorvane bill-again INVOICE [--date MM/DD/YY]
#include <optional>
#include <string>
#include <string_view>

#include "app/command_dates.h"
#include "app/command_support.h"
#include "app/invoice_argument.h"
#include "app/line_commands.h"
#include "app/usage_messages.h"
#include "store/books.h"
#include "store/invoice_copy.h"
#include "store/records.h"
#include "text/today.h"
#include "text/windows_1252.h"

namespace app {
namespace {

constexpr int kRefused = 1;
constexpr int kFilesUnusable = 2;

std::string DateProblem(std::string_view name, const std::string& date) {
  return IsCommandDate(date) ? std::string() : UsageText(Usage::NoDay, date, name);
}

constexpr ValueKind kDate{"a date (MM/DD/YY)", DateProblem};

// Adds an "s" unless n is 1: "1 line", but "0 lines" and "3 lines".
std::string Count(std::int32_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Why the copy was not made, and the exit status that says so.
int Refuse(const store::Books& books, const store::InvoiceCopy& plan) {
  const store::Status& status = plan.status;
  // Full can come from either data file, so the file's name decides: a match with the charge file
  // gets the message about charges, and a Full that gets past this test is told as the invoice
  // file's.
  if (status.code == store::StatusCode::Full && status.file == books.chargeFile) {
    Complain("the charge file " + status.file + " has room for " + Count(plan.room, "more charge") +
             " (a data file addresses " + std::to_string(store::kMaxRecords) + " records), and the invoice has " +
             Count(plan.lines, "line") + "; nothing was written.");
    return kRefused;
  }
  if (status.code == store::StatusCode::Full) {
    Complain("the invoice file " + status.file + " holds " + std::to_string(store::kMaxRecords) +
             " invoices, the most it can address, and none is deleted; nothing was written.");
    return kRefused;
  }
  // A status other than Full counts as trouble with the files rather than a refusal, hence the
  // other exit status.
  Complain(store::StatusMessage(status) + " Nothing was written.");
  return kFilesUnusable;
}

}  // namespace

// Makes the copy in two steps: PlanInvoiceCopy works out the changes or a reason against them, and
// Apply carries them out. The exit status is 0 when done, kRefused when no invoice is chosen or a
// file is full, and kFilesUnusable when the data home cannot be held or the files fail.
int RunBillAgain(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  std::string which, date;
  parser.Operand("INVOICE", which, Need::Required, kInvoiceValue);
  parser.Option("--date", date, kDate);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened =
      OpenCommandBooks(BooksUse::Change, {&store::Books::invoiceFile, &store::Books::chargeFile});
  if (!opened) return kBooksUnusable;
  // Held from before the invoice is looked up, so that nothing changes
  // between the plan and its change.
  DataHomeHold hold;
  if (!HoldDataHome(*opened, hold)) return kFilesUnusable;
  const InvoiceChoice choice = ChooseInvoice(opened->books, which);
  if (choice.index < 0) {
    Complain(choice.problem);
    return kRefused;
  }
  // An omitted --date leaves date empty, and the copy is then dated today.
  const store::InvoiceCopy plan =
      store::PlanInvoiceCopy(opened->books, choice.index, date.empty() ? text::TodayText() : date);
  if (!plan.status.IsOk()) return Refuse(opened->books, plan);
  if (const store::Status applied = plan.changes.Apply(opened->books); !applied.IsOk()) {
    Complain(store::StatusMessage(applied) + " Nothing was written.");
    return kFilesUnusable;
  }
  // The number comes from the plan's invoice and is printed only after Apply has succeeded.
  Say(text::AnsiToUtf8(store::TextOf(plan.invoice.Number)));
  return 0;
}

}  // namespace app
