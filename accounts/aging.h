#pragma once
// Who owes what: every unpaid invoice with its due date (its date and the
// payment terms) and its days past due on a day "as of", in the buckets
// Current (not yet due), 1-30, 31-60, 61-90 and Over 90 days past due,
// client by client.
//
// An invoice is owed when it is live, not marked paid, dated on or before
// the as-of day, its total is not 0.00 and its client is in the client
// list (one of a deleted or missing client, which check reports, is left
// out). An invoice whose date is no day of the calendar is owed but has no
// due date: it counts as current. Money is added in single precision, in
// the order listed, as the invoice's own total is.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/books.h"
#include "text/dates.h"

namespace accounts {

enum class Bucket { Current, Days1To30, Days31To60, Days61To90, Over90 };
inline constexpr std::size_t kBucketCount = 5;
using BucketAmounts = std::array<float, kBucketCount>;

// "Current", "1-30", "31-60", "61-90", "Over 90".
const char* BucketTitle(Bucket bucket);
// The bucket of so many days past due; none (no due date) is current.
Bucket BucketOf(std::optional<int> daysPastDue);

struct OwedInvoice {
  std::int16_t index = 0;
  std::string number, date;  // as stored (Windows-1252)
  std::string dueDate;       // "MM/DD/YY"; empty without one
  std::optional<int> daysPastDue;  // 0 on the due date, negative before it; none without a due date
  float amount = 0.0f;
};

struct ClientAccount {
  std::int16_t clientNumber = 0;
  std::string name, company;  // as stored
  std::vector<OwedInvoice> invoices;  // oldest first (then in file order)
  BucketAmounts buckets{};
  float total = 0.0f;

  // The company, else the name: as the bill-to block heads the address.
  const std::string& Shown() const { return company.empty() ? name : company; }
  // The most days any invoice is past due; none when no invoice has a due date.
  std::optional<int> MostDaysPastDue() const;
};

struct Aging {
  std::vector<ClientAccount> clients;  // by their oldest owed invoice, then by client number
  BucketAmounts buckets{};
  float total = 0.0f;
};

// Every client that owes, as of `asOf` (a day of the calendar) with
// invoices due `terms` days after their date.
Aging AgeAccounts(const store::Books& books, const text::Date& asOf, int terms);

// One client's account, also when it owes nothing (its invoices empty).
ClientAccount AccountOf(const store::Books& books, std::int16_t clientNumber, const text::Date& asOf, int terms);

}  // namespace accounts
