/*
 * Formats an already computed Aging as text; no amount is worked out here. AgingText builds its
 * header, client and total lines through Line, which keeps the columns aligned, while AgingCsv
 * writes its fields directly and converts the stored text to UTF-8. Both keep the clients in the
 * order given.
 */
#include "accounts/aging_text.h"

#include <vector>

#include "exchange/csv.h"
#include "text/fixed_width.h"
#include "text/text_format.h"
#include "text/windows_1252.h"

namespace accounts {
namespace {

// With five buckets and the total, a line is 1 + 25 + 6 * (1 + 8) = 80 columns, the length of the
// dashed rules; changing a width or kBucketCount breaks that match.
constexpr std::size_t kClientWidth = 25;
constexpr std::size_t kAmountWidth = 8;

std::string Amount(float amount) { return text::Format("%.2f", amount); }

// " %-25s" and then " %8s" for each amount: 80 columns.
std::string Line(std::string_view client, const std::vector<std::string>& amounts) {
  text::ColumnLine line;
  line.Text(" ").Fixed(client, kClientWidth);
  for (const std::string& a : amounts) line.Text(" ").Right(a, kAmountWidth);
  return line.String() + "\r\n";
}

std::vector<std::string> Amounts(const BucketAmounts& buckets, float total, bool blankZeros) {
  std::vector<std::string> amounts;
  // A bucket nothing was added to is exactly 0.0f, so the exact comparison finds it.
  for (float b : buckets) amounts.push_back(blankZeros && b == 0.0f ? std::string() : Amount(b));
  amounts.push_back(Amount(total));
  return amounts;
}

}  // namespace

std::string TermsWords(int terms) {
  if (terms == 0) return "due on receipt";
  return text::Format("due %i day%s after their date", terms, terms == 1 ? "" : "s");
}

std::string AgingText(const Aging& aging, std::string_view asOf, int terms, std::string_view today) {
  std::string text = text::Format("Who Owes What as of %s                    Report Date: %s\r\n", asOf, today);
  text += "Unpaid invoices " + TermsWords(terms) + ", by days past due\r\n";
  text += std::string(80, '-') + "\r\n\r\n";
  std::vector<std::string> titles;
  for (std::size_t b = 0; b < kBucketCount; ++b) titles.push_back(BucketTitle(static_cast<Bucket>(b)));
  titles.push_back("Total");
  text += Line("Client", titles);
  text += Line(std::string(kClientWidth, '-'), std::vector<std::string>(titles.size(), std::string(kAmountWidth, '-')));
  for (const ClientAccount& account : aging.clients)
    text += Line(account.Shown(), Amounts(account.buckets, account.total, true));
  text += std::string(80, '-') + "\r\n";
  text += Line("Total", Amounts(aging.buckets, aging.total, false));
  return text;
}

std::string AgingCsv(const Aging& aging) {
  std::string csv = "Client,Company,Contact,Oldest,Current,1-30,31-60,61-90,Over 90,Total Due\r\n";
  for (const ClientAccount& account : aging.clients) {
    // A stored client number of 7 is written as 8. front() needs an account with an invoice, which
    // AgeAccounts guarantees but AccountOf does not.
    std::vector<std::string> fields{std::to_string(account.clientNumber + 1), text::AnsiToUtf8(account.company),
                                    text::AnsiToUtf8(account.name), text::AnsiToUtf8(account.invoices.front().date)};
    // Zero buckets are written as 0.00 here, not left blank as in the listing.
    for (float b : account.buckets) fields.push_back(Amount(b));
    fields.push_back(Amount(account.total));
    for (std::size_t f = 0; f < fields.size(); ++f) csv += (f ? "," : "") + exchange::CsvField(fields[f]);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace accounts
