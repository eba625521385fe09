/*
 * Turns the books' unpaid invoices into one account per client, with each amount placed in a
 * bucket by its days past due. AgeAccounts and AccountOf both go through Accounts, which filters
 * and sorts the invoices, fetches their totals in one call, builds each entry with OwedOf and
 * books it with Add, which picks the bucket through BucketOf. An account that Accounts returns
 * holds at least one invoice; the one AccountOf makes for a client owing nothing holds none.
 */
#include "accounts/aging.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "store/charges.h"
#include "store/client_names.h"
#include "store/clients.h"
#include "store/invoices.h"
#include "store/records.h"

namespace accounts {
namespace {

constexpr const char* kBucketTitles[kBucketCount] = {"Current", "1-30", "31-60", "61-90", "Over 90"};

OwedInvoice OwedOf(const store::InvoiceSummary& s, float amount, std::int32_t asOfDay, int terms) {
  OwedInvoice owed;
  owed.index = s.Index;
  owed.number = store::TextOf(s.Number);
  owed.date = store::TextOf(s.Date);
  owed.amount = amount;
  // Without a calendar date both dueDate and daysPastDue stay empty. With terms of 30, an invoice
  // seen 45 days after its date gets 45 - 30 = 15 days past due.
  if (const std::optional<std::int32_t> day = text::ReadDate(owed.date).DayNumber()) {
    const std::int32_t due = *day + terms;
    owed.dueDate = text::DateText(text::DateOfDayNumber(due));
    owed.daysPastDue = asOfDay - due;
  }
  return owed;
}

void Add(ClientAccount& account, const OwedInvoice& invoice) {
  account.buckets[static_cast<std::size_t>(BucketOf(invoice.daysPastDue))] += invoice.amount;
  account.total += invoice.amount;
  account.invoices.push_back(invoice);
}

// The accounts of the clients chosen (all listed ones when `only` is
// given none), each with its owed invoices oldest first.
std::vector<ClientAccount> Accounts(const store::Books& books, const text::Date& asOf, int terms,
                                    std::optional<std::int16_t> only) {
  std::set<std::int16_t> listed;
  for (const store::ClientListLine& line : store::ClientListLines(books)) listed.insert(line.clientNumber);
  const std::int64_t lastDay = asOf.Key();
  const std::int32_t asOfDay = asOf.DayNumber().value_or(0);
  std::vector<store::InvoiceSummary> unpaid;
  for (const store::InvoiceSummary& s : store::LiveInvoices(books)) {
    if (s.Paid == store::kPaidInvoice || !listed.contains(s.ClientNumber)) continue;
    if (only && s.ClientNumber != *only) continue;
    if (text::ReadDate(store::TextOf(s.Date)).Key() > lastDay) continue;
    unpaid.push_back(s);
  }
  // Oldest first; invoices of one date in file order.
  std::stable_sort(unpaid.begin(), unpaid.end(), [](const store::InvoiceSummary& a, const store::InvoiceSummary& b) {
    return text::ReadDate(store::TextOf(a.Date)).Key() < text::ReadDate(store::TextOf(b.Date)).Key();
  });
  // totals[i] belongs to unpaid[i], so unpaid must not be reordered or filtered after this.
  std::vector<std::int16_t> indexes;
  for (const store::InvoiceSummary& s : unpaid) indexes.push_back(s.Index);
  const std::vector<float> totals = store::InvoiceTotals(books, indexes);
  const store::ClientNameIndex names(books);
  std::vector<ClientAccount> accounts;
  // Positions rather than pointers, since accounts moves its elements as it grows. They hold only
  // until the sort below.
  std::map<std::int16_t, std::size_t> at;  // client number -> its account
  for (std::size_t i = 0; i < unpaid.size(); ++i) {
    // An invoice of 0.00 owes nothing.
    if (std::fabs(totals[i]) < 0.005f) continue;
    // The zero test has to come before an account is opened: the sort below and AgingCsv call
    // invoices.front(), which needs one invoice. A negative total passes the test and lowers the
    // account's total.
    const std::int16_t client = unpaid[i].ClientNumber;
    // For a new client, accounts.size() is the position its account is about to take; for a known
    // one try_emplace ignores it and returns the stored position.
    auto [it, added] = at.try_emplace(client, accounts.size());
    if (added) {
      ClientAccount account;
      account.clientNumber = client;
      store::ClientNames n;
      names.Read(client, n);
      account.name = n.name;
      account.company = n.company;
      accounts.push_back(std::move(account));
    }
    Add(accounts[it->second], OwedOf(unpaid[i], totals[i], asOfDay, terms));
  }
  // Accounts were opened in the order of their oldest invoice; one date's
  // clients by number.
  std::stable_sort(accounts.begin(), accounts.end(), [](const ClientAccount& a, const ClientAccount& b) {
    const std::int64_t ka = text::ReadDate(a.invoices.front().date).Key(),
                       kb = text::ReadDate(b.invoices.front().date).Key();
    return ka != kb ? ka < kb : a.clientNumber < b.clientNumber;
  });
  return accounts;
}

}  // namespace

const char* BucketTitle(Bucket bucket) { return kBucketTitles[static_cast<std::size_t>(bucket)]; }

// Upper bounds are inclusive: 30 is Days1To30 and 31 is Days31To60.
Bucket BucketOf(std::optional<int> daysPastDue) {
  if (!daysPastDue || *daysPastDue <= 0) return Bucket::Current;
  if (*daysPastDue <= 30) return Bucket::Days1To30;
  if (*daysPastDue <= 60) return Bucket::Days31To60;
  if (*daysPastDue <= 90) return Bucket::Days61To90;
  return Bucket::Over90;
}

// Negative when nothing is due yet: -5 and -20 give -5.
std::optional<int> ClientAccount::MostDaysPastDue() const {
  std::optional<int> most;
  for (const OwedInvoice& i : invoices)
    if (i.daysPastDue && (!most || *i.daysPastDue > *most)) most = i.daysPastDue;
  return most;
}

Aging AgeAccounts(const store::Books& books, const text::Date& asOf, int terms) {
  Aging aging;
  aging.clients = Accounts(books, asOf, terms, std::nullopt);
  for (const ClientAccount& account : aging.clients) {
    for (std::size_t b = 0; b < kBucketCount; ++b) aging.buckets[b] += account.buckets[b];
    aging.total += account.total;
  }
  return aging;
}

ClientAccount AccountOf(const store::Books& books, std::int16_t clientNumber, const text::Date& asOf, int terms) {
  // Given one client number, Accounts returns at most one account. It returns none for an unlisted
  // client too, so the names are then looked up here.
  std::vector<ClientAccount> accounts = Accounts(books, asOf, terms, clientNumber);
  if (!accounts.empty()) return std::move(accounts.front());
  ClientAccount none;
  none.clientNumber = clientNumber;
  store::ClientNames n;
  store::ClientNameIndex(books).Read(clientNumber, n);
  none.name = n.name;
  none.company = n.company;
  return none;
}

}  // namespace accounts
