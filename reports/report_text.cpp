#include "reports/report_text.h"

#include <vector>

#include "reports/invoice_selection.h"
#include "services/fixed_width.h"
#include "services/text_format.h"
#include "store/charges.h"
#include "store/client_names.h"

namespace reports {
namespace {

constexpr int kClientWidth = 25;

const char* const kChoiceLines[] = {
    "Paid invoices listing\r\n",
    "Unpaid invoices listing\r\n",
    "Both paid and unpaid invoices listing\r\n",
};

std::string Rule() { return std::string(80, '-') + "\r\n"; }

std::string TitleLine(std::string_view from, std::string_view to, std::string_view today) {
  const DateKey f = DateKeyOf(from), t = DateKeyOf(to);
  return services::Format("%s %02i/%02i/%02i %s %02i/%02i/%02i                    Report Date: %s\r\n",
                          "Invoice Report for", f.month, f.day, f.year, "to", t.month, t.day, t.year, today);
}

}  // namespace

std::string ReportText(std::string_view from, std::string_view to, int paidFilter, std::string_view today) {
  const auto invoices = SelectInvoices(InvoiceSelection::Of(from, to, paidFilter));
  if (!invoices) return {};

  std::string text = TitleLine(from, to, today);
  if (paidFilter >= 0 && paidFilter < 3) text += kChoiceLines[paidFilter];
  text += Rule();
  text += "\r\n";
  text += "   Date   Invoice#          Company                Contact Name         Amount\r\n";
  text += " -------- -------- ------------------------- ------------------------- --------\r\n";

  std::vector<std::int16_t> indexes;
  indexes.reserve(invoices->size());
  for (const store::InvoiceSummary& invoice : *invoices) indexes.push_back(invoice.Index);
  const std::vector<float> totals = store::InvoiceTotals(indexes);
  const store::ClientNameIndex clients;
  store::ClientNames client;  // kept from one invoice to the next, as a read past an empty file leaves it
  text.reserve(text.size() + invoices->size() * 96 + 100);
  float grandTotal = 0.0f;
  for (std::size_t i = 0; i < invoices->size(); ++i) {
    const store::InvoiceSummary& invoice = (*invoices)[i];
    clients.Read(invoice.ClientNumber, client);
    grandTotal += totals[i];
    text += services::Format(" %8s %-8s %25s %25s $%7.2f\r\n", store::TextOf(invoice.Date),
                             store::TextOf(invoice.Number), services::CopyFixedWidth(client.company, kClientWidth),
                             services::CopyFixedWidth(client.name, kClientWidth), totals[i]);
  }
  text += Rule();
  text += services::Format("%s $% 5.2f\r\n", "Total:", grandTotal);
  return text;
}

}  // namespace reports
