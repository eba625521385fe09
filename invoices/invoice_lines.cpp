#include "invoices/invoice_lines.h"

#include <vector>

#include "platform/desktop.h"
#include "services/list_font.h"
#include "services/program_state.h"
#include "store/invoices.h"
#include "text/dates.h"
#include "text/fixed_width.h"

namespace invoices {
namespace {

constexpr std::size_t kCompanyWidth = 25;
constexpr std::size_t kGroupDigits = 4;
constexpr std::size_t kLookAhead = 8;
constexpr std::size_t kTypicalLine = 80;

}  // namespace

DateGroups SplitDate(std::string_view date) {
  DateGroups groups;
  std::string* order[] = {&groups.month, &groups.day, &groups.year};
  std::size_t current = 0;
  for (char c : date) {
    if (current == 3) break;
    if (c >= '0' && c <= '9') {
      if (order[current]->size() < kGroupDigits) *order[current] += c;
    } else {
      ++current;
    }
  }
  return groups;
}

std::string InvoiceLineText(services::SortOrder order, const store::InvoiceSummary& invoice,
                            const store::ClientNames& client) {
  return InvoiceLineText(order, invoice, store::ClientNameView{client.name, client.company});
}

namespace {

// The lines are built in place, as these formats give them:
//   natural   " %08s  #%8s  %s  %s"          date, number, company, name
//   by date   " %02s-%02s-%02s  #%8s  %s  %s"  year, month, day, number, ...
//   by number " #%8s  %08s  %s  %s"          number, date, company, name
//   by client " %s  %08s  #%8s  %s"          company, date, number, name
// with the company cut or filled to 25 columns.
text::ColumnLine InvoiceLine(services::SortOrder order, const store::InvoiceSummary& invoice,
                             const store::ClientNameView& client) {
  const std::string_view date = store::TextOf(invoice.Date);
  const std::string_view number = store::TextOf(invoice.Number);
  text::ColumnLine line;
  line.Text(" ");
  switch (order) {
    case services::SortOrder::ByDate: {
      const DateGroups g = SplitDate(date);
      line.Right(g.year, 2, '0').Text("-").Right(g.month, 2, '0').Text("-").Right(g.day, 2, '0');
      line.Text("  #").Right(number, 8).Text("  ").Fixed(client.company, kCompanyWidth);
      break;
    }
    case services::SortOrder::ByNumber:
      line.Text("#").Right(number, 8).Text("  ").Right(date, 8, '0').Text("  ").Fixed(client.company, kCompanyWidth);
      break;
    case services::SortOrder::ByClient:
      line.Fixed(client.company, kCompanyWidth).Text("  ").Right(date, 8, '0').Text("  #").Right(number, 8);
      break;
    case services::SortOrder::Natural:
    default:
      line.Right(date, 8, '0').Text("  #").Right(number, 8).Text("  ").Fixed(client.company, kCompanyWidth);
      break;
  }
  line.Text("  ").Text(client.name);
  return line;
}

// In date order the lines stand by their dates read through the century
// window (a 99 before a 00), and by their texts within one date; in the
// other orders by their texts alone.
std::int64_t RankOf(services::SortOrder order, const store::InvoiceSummary& invoice) {
  return order == services::SortOrder::ByDate ? text::ReadDate(store::TextOf(invoice.Date)).Key() : 0;
}

}  // namespace

std::string InvoiceLineText(services::SortOrder order, const store::InvoiceSummary& invoice,
                            const store::ClientNameView& client) {
  return InvoiceLine(order, invoice, client).String();
}

void FillInvoiceList(platform::Window dialog, platform::ListBoxId listId, services::SortOrder order) {
  platform::SetCursor(platform::CursorShape::Hourglass);
  std::uint32_t style = dialog.TemplateItemStyle(listId) & ~platform::kSort;
  if (order != services::SortOrder::Natural) style |= platform::kSort;
  dialog.RecreateItem(listId, style);
  services::SetListFont(dialog, listId);
  dialog.ListReset(listId);
  // The client of each line as ReadClient would give it, from one read.
  const store::ClientNameIndex clients(services::WindowBooks);
  store::ClientNameView client;
  const std::vector<store::InvoiceSummary> invoices = store::LiveInvoices(services::WindowBooks);
  platform::ListLines lines;
  lines.Reserve(invoices.size(), invoices.size() * kTypicalLine);
  for (std::size_t i = 0; i < invoices.size(); ++i) {
    // The clients come in no order: asking for one some lines ahead
    // hides most of the wait for memory.
    if (i + kLookAhead < invoices.size()) clients.Prefetch(invoices[i + kLookAhead].ClientNumber);
    clients.Find(invoices[i].ClientNumber, client);
    lines.Add(InvoiceLine(order, invoices[i], client).View(), invoices[i].Index, RankOf(order, invoices[i]));
  }
  // In a sorted list the first line stays selected while others are
  // sorted in around it.
  if (const int first = dialog.ListFill(listId, std::move(lines)); first >= 0) dialog.ListSetSelection(listId, first);
  platform::SetCursor(platform::CursorShape::Arrow);
}

}  // namespace invoices
