// quorvane report --from MM/DD/YY --to MM/DD/YY [--paid | --unpaid | --both] [--csv]
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_output.h"
#include "app/command_dates.h"
#include "app/command_support.h"
#include "app/line_commands.h"
#include "app/usage_messages.h"
#include "exchange/csv.h"
#include "reports/invoice_selection.h"
#include "reports/report_text.h"
#include "services/program_state.h"
#include "store/charges.h"
#include "store/client_names.h"
#include "store/books.h"
#include "store/invoices.h"
#include "text/text_format.h"
#include "text/today.h"
#include "text/windows_1252.h"

namespace app {
namespace {

// MM/DD/YY, two digits each, naming a day of the calendar (February 29 in
// a leap year, as 2000 was), or the open ends the report's All range uses.
bool IsReportDate(std::string_view date) {
  // Neither of these is a day of the calendar, so they are let through before the calendar test,
  // which is left to judge the other dates.
  if (date == "00/00/00" || date == "99/99/99") return true;
  return IsCommandDate(date);
}

std::string ReportDateProblem(std::string_view name, const std::string& date) {
  return IsReportDate(date) ? std::string() : UsageText(Usage::NoDate, date, name);
}

constexpr ValueKind kReportDate{"a date (MM/DD/YY)", ReportDateProblem};

// The paid choice each flag asks for; they exclude each other, and with
// none of them the report takes both.
struct PaidFlag {
  const char* name;
  services::PaidChoice choice;
};
constexpr PaidFlag kPaidFlags[] = {
    {"--paid", services::PaidChoice::PaidOnly},
    {"--unpaid", services::PaidChoice::UnpaidOnly},
    {"--both", services::PaidChoice::PaidAndUnpaid},
};

// Selects the invoices, fetches their totals in one call, then writes a row for each in the order
// of the selection. The stored texts are turned into UTF-8 field by field, and the rows end in CR
// LF.
std::string ReportCsv(const store::Books& books, const reports::InvoiceSelection& selection) {
  const std::optional<std::vector<store::InvoiceSummary>> chosen = reports::SelectInvoices(books, selection);
  std::string csv = "Date,Number,Company,Contact,Total\r\n";
  // A selection that could not be made gives the heading alone, just as an empty one does. The
  // caller cannot tell them apart, which is why RunReport tests the invoice file first.
  if (!chosen) return csv;
  std::vector<std::int16_t> indexes;
  // The indexes are gathered in the order of chosen, so that totals[i] below belongs to row i.
  for (const store::InvoiceSummary& s : *chosen) indexes.push_back(s.Index);
  const std::vector<float> totals = store::InvoiceTotals(books, indexes);
  const store::ClientNameIndex clients(books);
  store::ClientNames client;
  for (std::size_t i = 0; i < chosen->size(); ++i) {
    const store::InvoiceSummary& s = (*chosen)[i];
    clients.Read(s.ClientNumber, client);
    const std::vector<std::string> fields{text::AnsiToUtf8(store::TextOf(s.Date)),
                                          text::AnsiToUtf8(store::TextOf(s.Number)),
                                          text::AnsiToUtf8(client.company), text::AnsiToUtf8(client.name),
                                          text::Format("%.2f", totals[i])};
    // A comma goes before each field except the first, so a row has four commas for its five
    // fields and none at its end. CsvField is applied to the field alone, not to the separators.
    for (std::size_t f = 0; f < fields.size(); ++f) csv += (f ? "," : "") + exchange::CsvField(fields[f]);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace

int RunReport(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  std::string from, to;
  bool csv = false;
  // Runs parallel to kPaidFlags: entry i tells whether the flag in row i was given. Its size comes
  // from the table, so a new row needs no change here.
  bool paidFlagGiven[std::size(kPaidFlags)] = {};
  parser.Option("--from", from, kReportDate, Need::Required);
  parser.Option("--to", to, kReportDate, Need::Required);
  std::vector<std::string_view> paidFlags;
  for (std::size_t i = 0; i < std::size(kPaidFlags); ++i) {
    parser.Flag(kPaidFlags[i].name, paidFlagGiven[i]);
    paidFlags.push_back(kPaidFlags[i].name);
  }
  // Makes the three flags exclude each other, so the search below can stop at the first one it
  // finds set.
  parser.OneOf(paidFlags);
  parser.Flag("--csv", csv);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Read, {&store::Books::invoiceFile, &store::Books::clientFile, &store::Books::chargeFile});
  if (!opened) return kBooksUnusable;
  const store::Books& books = opened->books;
  // This stands when no flag was given, and is the same choice that --both makes.
  services::PaidChoice filter = services::PaidChoice::PaidAndUnpaid;
  for (std::size_t i = 0; i < std::size(kPaidFlags); ++i)
    if (paidFlagGiven[i]) {
      filter = kPaidFlags[i].choice;
      break;
    }
  // Ends the command with status 1 when the invoice file cannot be read. Without this, ReportCsv
  // could answer with its heading alone and the command would report success.
  if (!DataFileReadable("invoice file", books.invoiceFile)) return 1;
  if (csv) return WriteOutputFile(*opened, std::string(kStandardOutputName), ReportCsv(books, reports::InvoiceSelection::Of(from, to, filter))) ? 0 : 1;
  // The report's own text, its line ends as the terminal's.
  std::string text = text::AnsiToUtf8(reports::ReportText(books, from, to, filter, text::TodayText()));
  // Only the listing loses its carriage returns; the CSV was returned above with its CR LF line
  // ends.
  std::erase(text, '\r');
  return WriteOutputFile(*opened, std::string(kStandardOutputName), text) ? 0 : 1;
}

}  // namespace app
