#include "reports/report_text.h"

#include <charconv>
#include <vector>

#include "reports/invoice_selection.h"
#include "store/charges.h"
#include "store/client_names.h"
#include "text/dates.h"
#include "text/fixed_width.h"
#include "text/text_format.h"

namespace reports {
namespace {

constexpr std::size_t kClientWidth = 25;
constexpr std::size_t kLookAhead = 8;

// The line that names the paid choice.
constexpr struct {
  services::PaidChoice choice;
  const char* line;
} kChoiceLines[] = {
    {services::PaidChoice::PaidOnly, "Paid invoices listing\r\n"},
    {services::PaidChoice::UnpaidOnly, "Unpaid invoices listing\r\n"},
    {services::PaidChoice::PaidAndUnpaid, "Both paid and unpaid invoices listing\r\n"},
};

std::string Rule() { return std::string(80, '-') + "\r\n"; }

std::string TitleLine(std::string_view from, std::string_view to, std::string_view today) {
  const text::Date f = text::ReadDate(from), t = text::ReadDate(to);
  return text::Format("%s %02i/%02i/%02i %s %02i/%02i/%02i                    Report Date: %s\r\n",
                      "Invoice Report for", f.month, f.day, f.year, "to", t.month, t.day, t.year, today);
}

// One listing line, " %8s %-8s %25s %25s $%7.2f" with CR LF, built in place:
// a report lists every invoice of the file, and a general formatter for each
// of them is what would take the time.
void AppendLine(std::string& out, const store::InvoiceSummary& invoice, const store::ClientNameView& client,
                float total) {
  char amount[64];
  const auto [end, error] = std::to_chars(amount, amount + sizeof amount, static_cast<double>(total),
                                          std::chars_format::fixed, 2);
  const std::string_view shown = error == std::errc() ? std::string_view(amount, static_cast<std::size_t>(end - amount)) : "";
  text::ColumnLine line;
  line.Text(" ").Right(store::TextOf(invoice.Date), 8).Text(" ").Left(store::TextOf(invoice.Number), 8);
  line.Text(" ").Fixed(client.company, kClientWidth).Text(" ").Fixed(client.name, kClientWidth);
  line.Text(" $").Right(shown, 7).Text("\r\n");
  out += line.View();
}

}  // namespace

std::string ReportText(const store::Books& books, std::string_view from, std::string_view to,
                       services::PaidChoice paidFilter, std::string_view today) {
  const auto invoices = SelectInvoices(books, InvoiceSelection::Of(from, to, paidFilter));
  if (!invoices) return {};

  std::string text = TitleLine(from, to, today);
  for (const auto& c : kChoiceLines)
    if (c.choice == paidFilter) text += c.line;
  text += Rule();
  text += "\r\n";
  text += "   Date   Invoice#          Company                Contact Name         Amount\r\n";
  text += " -------- -------- ------------------------- ------------------------- --------\r\n";

  std::vector<std::int16_t> indexes;
  indexes.reserve(invoices->size());
  for (const store::InvoiceSummary& invoice : *invoices) indexes.push_back(invoice.Index);
  const std::vector<float> totals = store::InvoiceTotals(books, indexes);
  const store::ClientNameIndex clients(books);
  store::ClientNameView client;  // kept from one invoice to the next, as a read past an empty file leaves it
  text.reserve(text.size() + invoices->size() * 96 + 100);
  float grandTotal = 0.0f;
  for (std::size_t i = 0; i < invoices->size(); ++i) {
    const store::InvoiceSummary& invoice = (*invoices)[i];
    // The clients come in no order: asking for one some lines ahead
    // hides most of the wait for memory.
    if (i + kLookAhead < invoices->size()) clients.Prefetch((*invoices)[i + kLookAhead].ClientNumber);
    clients.Find(invoice.ClientNumber, client);
    grandTotal += totals[i];
    AppendLine(text, invoice, client, totals[i]);
  }
  text += Rule();
  text += text::Format("%s $% 5.2f\r\n", "Total:", grandTotal);
  return text;
}

}  // namespace reports
