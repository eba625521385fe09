/*
 * Gathers what a client's statement needs and lays it out as a flat list of typed lines.
 * LoadStatement reads the books and settings; after it, StatementLines works from the
 * StatementDocument, and StatementText joins the same lines with newlines. Columns are made by
 * padding with spaces, so the table and the aging figures line up only in a face of fixed width.
 * ReminderOf picks the closing paragraph from the account's largest number of days past due.
 */
#include "accounts/statement.h"

#include "accounts/aging_text.h"
#include "print/invoice_document.h"
#include "services/settings.h"
#include "text/fixed_width.h"
#include "text/text_format.h"
#include "text/text_line.h"

namespace accounts {
namespace {

using text::Format;

constexpr int kReminderWidth = 70;
constexpr std::size_t kAgingColumn = 11;

// The first row that fits wins, so the rows must stay in falling order of fromDays: with the row
// for 1 day on top, an invoice 70 days late would get the friendly words.
constexpr struct {
  int fromDays;
  const char* words;
} kReminders[] = {
    {61,
     "Some of the invoices above are more than 60 days past due, and this is our final reminder. Please pay "
     "the total due within ten days, or contact us at once to arrange payment."},
    {31,
     "Some of the invoices above are more than 30 days past due. Please send the amount past due now, or call "
     "us if anything about these invoices is unclear."},
    {1,
     "This is a friendly reminder that the invoices marked past due above have not been paid yet. If your "
     "payment is already on its way, thank you; otherwise we would be glad to receive it soon."},
};

// " %-8s  %8s  %8s  %13s  %10s": number, date, due date, days past due, amount.
std::string Row(std::string_view number, std::string_view date, std::string_view due, std::string_view days,
                std::string_view amount) {
  // The widths add up to 56 characters: a leading space, columns of 8, 8, 8, 13 and 10, and four
  // gaps of two. The dashes of the TableRule line have to match them.
  text::ColumnLine line;
  line.Text(" ").Left(number, 8).Text("  ").Right(date, 8).Text("  ").Right(due, 8).Text("  ").Right(days, 13);
  line.Text("  ").Right(amount, 10);
  return line.String();
}

std::string DaysWords(const OwedInvoice& invoice) {
  // An absent count shows as "?"; this test must come first, since the lines below dereference the
  // optional.
  if (!invoice.daysPastDue) return "?";
  if (*invoice.daysPastDue > 0) return std::to_string(*invoice.daysPastDue);
  return *invoice.daysPastDue == 0 ? "due today" : "not yet due";
}

}  // namespace

StatementDocument LoadStatement(const store::Books& books, std::int16_t clientNumber, const text::Date& asOf,
                                int terms) {
  StatementDocument statement;
  // The letterhead and the address as the invoice's envelope has them.
  print::EnvelopeDocument envelope = print::LoadEnvelopeDocument(books, clientNumber);
  statement.letterhead = std::move(envelope.returnAddress);
  statement.to = std::move(envelope.address);
  statement.usingLetterhead = services::ReadFlag(services::Setting::UsingLetterhead) != 0;
  statement.asOf = text::DateText(asOf);
  statement.terms = terms;
  statement.account = AccountOf(books, clientNumber, asOf, terms);
  return statement;
}

std::string ReminderOf(const ClientAccount& account) {
  const std::optional<int> most = account.MostDaysPastDue();
  if (!most) return {};
  // 60 days passes over the row for 61 and takes the one for 31; 0 or fewer days matches no row
  // and gives an empty string.
  for (const auto& r : kReminders)
    if (*most >= r.fromDays) return r.words;
  return {};
}

std::vector<StatementLine> StatementLines(const StatementDocument& s) {
  std::vector<StatementLine> lines;
  auto add = [&lines](LineKind kind, std::string text = {}) { lines.push_back({kind, std::move(text)}); };
  for (const std::string& l : s.letterhead) add(LineKind::Letterhead, l);
  if (!s.letterhead.empty()) add(LineKind::Gap);
  add(LineKind::Title, "Statement as of " + s.asOf);
  add(LineKind::Gap);
  add(LineKind::ToHeading, "To:");
  for (const std::string& l : s.to.lines) add(LineKind::Address, l);
  if (!s.to.attention.empty()) add(LineKind::Attention, s.to.attention);
  add(LineKind::Gap);
  std::string terms = TermsWords(s.terms);
  add(LineKind::Terms, "Invoices are " + terms + ".");
  add(LineKind::Gap);
  add(LineKind::TableHeader, Row("Invoice#", "Date", "Due", "Days past due", "Amount"));
  add(LineKind::TableRule, Row("--------", "--------", "--------", "-------------", "----------"));
  for (const OwedInvoice& i : s.account.invoices)
    add(LineKind::Row, Row(i.number, i.date, i.dueDate.empty() ? "?" : i.dueDate, DaysWords(i), Format("%.2f", i.amount)));
  if (s.account.invoices.empty()) add(LineKind::Row, " No invoice is owed.");
  add(LineKind::Gap);
  text::ColumnLine titles, values;
  titles.Text(" ");
  values.Text(" ");
  // Titles and values are built in one loop with one width, so each amount ends under its title;
  // the index is cast to Bucket, so buckets has to follow the enum's order.
  for (std::size_t b = 0; b < kBucketCount; ++b) {
    titles.Right(BucketTitle(static_cast<Bucket>(b)), kAgingColumn);
    values.Right(Format("%.2f", s.account.buckets[b]), kAgingColumn);
  }
  add(LineKind::AgingHeader, titles.String());
  add(LineKind::AgingValues, values.String());
  add(LineKind::Gap);
  add(LineKind::Total, Format(" Total due: $%.2f", s.account.total));
  std::string reminder = ReminderOf(s.account);
  if (!reminder.empty()) {
    add(LineKind::Gap);
    std::string line;
    bool more = true;
    while (more) {
      // Each call takes one line off the front of reminder, a local string, and tells whether more
      // is left; the line is added before that answer is tested, so the last one is kept.
      more = text::TakeTextLine(reminder, line, kReminderWidth);
      add(LineKind::Reminder, " " + line);
    }
  }
  return lines;
}

std::string StatementText(const StatementDocument& statement) {
  std::string text;
  for (const StatementLine& line : StatementLines(statement)) text += line.text + "\n";
  return text;
}

}  // namespace accounts
