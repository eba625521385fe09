// Who owes what, the statement and its reminder, the listing and the CSV,
// on the books across the change of century (century_books.h), whose
// buckets are worked out there by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "accounts/aging.h"
#include "accounts/aging_text.h"
#include "accounts/client_email.h"
#include "accounts/payment_terms.h"
#include "accounts/statement.h"
#include "tests/accounts/century_books.h"
#include "tests/support/temp_dir.h"

namespace accounts_test {
namespace {

using accounts::Bucket;

// Gives each test a temporary folder with freshly written books. QUORVANE_HOME points at that
// folder, so a settings file a test puts there is the one the code reads.
class Accounts : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    WriteCenturyBooks(home.path());
    books = {home.File("clients.db"), home.File("invoices.db"), home.File("charges.db"), home.File("scharges.db"),
             home.File("clients.db.journal")};
  }
  // Ages the fixture's books, by default on kAsOf with 30 days to pay. Inside the fixture this
  // name hides the type, which is why the tests write accounts::Aging in full.
  accounts::Aging Aging(const char* asOf = kAsOf, int terms = 30) {
    return accounts::AgeAccounts(books, text::ReadDate(asOf), terms);
  }
  testsupport::TempDir home;
  store::Books books;
};

// Checks each account and then the sums over all of them. The clients come in the order of their
// oldest invoices, 12/15/99, 01/03/00 and 10/01/26, and not by client number or by total.
TEST_F(Accounts, EveryClientThatOwesInTheBucketsWorkedOutByHand) {
  const accounts::Aging aging = Aging();
  struct Expected {
    int client;
    const char* shown;
    accounts::BucketAmounts buckets;
    float total;
    std::vector<std::string> numbers;  // oldest first
  };
  // The amounts run from Current to Over 90. For Acme, 50 is not due yet, 200 is 14 days past due
  // and 120 is 9851 days past due, which gives 50, 200, 0, 0, 120 and a total of 370.
  const Expected expected[] = {
      {0, "Acme Tool Supply", {50.0f, 200.0f, 0.0f, 0.0f, 120.0f}, 370.0f, {"00001001", "00001002", "00001003"}},
      {2, "Cole & Sons", {0.0f, 0.0f, 0.0f, 0.0f, 40.0f}, 40.0f, {"00001007"}},
      {1, "Bo Bell", {0.0f, 0.0f, 75.5f, 300.0f, 0.0f}, 375.5f, {"00001004", "00001005"}},
  };
  // An ASSERT, since the loop below would index past the end of a shorter list.
  ASSERT_EQ(aging.clients.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const accounts::ClientAccount& a = aging.clients[i];
    EXPECT_EQ(a.clientNumber, expected[i].client) << i;
    EXPECT_EQ(a.Shown(), expected[i].shown) << i;
    // Compared exactly: whole amounts and 75.5 have exact values in single precision, so no
    // rounding comes in.
    EXPECT_EQ(a.buckets, expected[i].buckets) << expected[i].shown;
    EXPECT_FLOAT_EQ(a.total, expected[i].total) << expected[i].shown;
    std::vector<std::string> numbers;
    for (const accounts::OwedInvoice& o : a.invoices) numbers.push_back(o.number);
    EXPECT_EQ(numbers, expected[i].numbers) << expected[i].shown;
  }
  // Each bucket is the sum of its column, e.g. 120 + 40 = 160 over 90 days, and the five together
  // make 785.5.
  EXPECT_EQ(aging.buckets, (accounts::BucketAmounts{50.0f, 200.0f, 75.5f, 300.0f, 160.0f}));
  EXPECT_FLOAT_EQ(aging.total, 785.5f);
}

// An invoice of 12/15/99 with 30 days to pay is due on 01/14/00. That must be read as 2000: from
// there to 01/03/2027 are 27 years of 365 days plus 7 leap days, less 11 days, which is 9851. A
// negative count means days still to go, as -6 for 01/09/27.
TEST_F(Accounts, DueDatesAndDaysPastDueAcrossTheChangeOfCentury) {
  const accounts::Aging aging = Aging();
  const struct {
    const char* number;
    const char* due;
    int days;
  } expected[] = {{"00001001", "01/14/00", 9851}, {"00001002", "12/20/26", 14},  {"00001003", "01/09/27", -6},
                  {"00001007", "02/02/00", 9832}, {"00001004", "10/31/26", 64}, {"00001005", "12/01/26", 33}};
  // Flattens the invoices in client order, the order of the table above. The pointers lead into
  // aging, which must outlive them.
  std::vector<const accounts::OwedInvoice*> all;
  for (const auto& a : aging.clients)
    for (const auto& o : a.invoices) all.push_back(&o);
  ASSERT_EQ(all.size(), std::size(expected));
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]->number, expected[i].number);
    EXPECT_EQ(all[i]->dueDate, expected[i].due) << expected[i].number;
    EXPECT_EQ(all[i]->daysPastDue, expected[i].days) << expected[i].number;
  }
}

// Tests both sides of each limit: 0 and 1, 30 and 31, 60 and 61, 90 and 91. The due day itself is
// still Current, and so is an invoice with no day count.
TEST_F(Accounts, BucketsBeginWhereTheirNamesSay) {
  const struct {
    std::optional<int> days;
    Bucket bucket;
  } cases[] = {{std::nullopt, Bucket::Current}, {-5, Bucket::Current},    {0, Bucket::Current},
               {1, Bucket::Days1To30},          {30, Bucket::Days1To30},   {31, Bucket::Days31To60},
               {60, Bucket::Days31To60},        {61, Bucket::Days61To90},  {90, Bucket::Days61To90},
               {91, Bucket::Over90},            {9851, Bucket::Over90}};
  // -999 only labels the case without a day count in a failure message.
  for (const auto& c : cases) EXPECT_EQ(accounts::BucketOf(c.days), c.bucket) << c.days.value_or(-999);
}

TEST_F(Accounts, TheTermsAndTheDayMoveTheBuckets) {
  // Due on receipt, everything owed is past due from the day after its date.
  const accounts::Aging onReceipt = Aging(kAsOf, 0);
  // With no days to pay, every count grows by 30: 14 becomes 44 and moves the 200 to 31-60, 33
  // becomes 63 and moves the 75.50 to 61-90, and 64 becomes 94, so the 300 joins the 160 over 90
  // days.
  EXPECT_EQ(onReceipt.buckets, (accounts::BucketAmounts{0.0f, 50.0f, 200.0f, 75.5f, 460.0f}));
  // On the day of the 1999 invoice only it is owed, and not yet due.
  const accounts::Aging then = Aging("12/15/99", 30);
  // Invoices dated after the chosen day are left out, while one dated on that day counts; it has
  // 30 days to go and so is Current.
  ASSERT_EQ(then.clients.size(), 1u);
  EXPECT_EQ(then.clients[0].invoices.size(), 1u);
  EXPECT_EQ(then.buckets, (accounts::BucketAmounts{120.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
  // From 01/10/27 Dunn's invoice of that day is owed too.
  EXPECT_EQ(Aging("01/10/27", 30).clients.size(), 4u);
}

// The limits are 0 and 3650: a number outside them, or no line at all, gives the default of 30. A
// word in place of a number gives 0, not the default.
TEST_F(Accounts, ThePaymentTermsSetting) {
  const struct {
    const char* line;
    int terms;
  } cases[] = {{"", 30}, {"PaymentTerms=0\r\n", 0}, {"PaymentTerms=45\r\n", 45}, {"PaymentTerms=-1\r\n", 30},
               {"PaymentTerms=3650\r\n", 3650}, {"PaymentTerms=3651\r\n", 30}, {"PaymentTerms=soon\r\n", 0}};
  for (const auto& c : cases) {
    // The stream is a temporary, so the file is replaced, written and closed by the end of this
    // statement, before the setting is read.
    std::ofstream(home.File("quorvan.ini")) << "[Quorvane]\r\n" << c.line;
    EXPECT_EQ(accounts::PaymentTermsSetting(), c.terms) << c.line;
  }
}

// The day the accounts are aged to and the day of the report are separate, here one day apart. A
// bucket with nothing in it is left blank, where the CSV writes 0.00.
TEST_F(Accounts, TheListingInTheReportsStyle) {
  const std::string text = accounts::AgingText(Aging(), kAsOf, 30, "01/04/27");
  EXPECT_EQ(text,
            "Who Owes What as of 01/03/27                    Report Date: 01/04/27\r\n"
            "Unpaid invoices due 30 days after their date, by days past due\r\n" +
                std::string(80, '-') + "\r\n\r\n" +
                " Client                     Current     1-30    31-60    61-90  Over 90    Total\r\n"
                " ------------------------- -------- -------- -------- -------- -------- --------\r\n"
                " Acme Tool Supply             50.00   200.00                     120.00   370.00\r\n"
                " Cole & Sons                                                      40.00    40.00\r\n"
                " Bo Bell                                        75.50   300.00            375.50\r\n" +
                std::string(80, '-') + "\r\n" +
                " Total                        50.00   200.00    75.50   300.00   160.00   785.50\r\n");
  // Walks the text from one CR LF to the next and holds each line to 80 characters, the width of
  // the rules.
  for (std::size_t end, at = 0; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    EXPECT_LE(end - at, 80u) << text.substr(at, end - at);
}

// Client numbers are written from 1, so position 0 appears as 1 and position 2 as 3. Company and
// Contact stay separate: Bo Bell has an empty Company here, while the listing shows the contact's
// name in its place.
TEST_F(Accounts, TheCsvHasTheSameClients) {
  EXPECT_EQ(accounts::AgingCsv(Aging()),
            "Client,Company,Contact,Oldest,Current,1-30,31-60,61-90,Over 90,Total Due\r\n"
            "1,Acme Tool Supply,Jo Smith,12/15/99,50.00,200.00,0.00,0.00,120.00,370.00\r\n"
            "3,Cole & Sons,Cy Cole,01/03/00,0.00,0.00,0.00,0.00,40.00,40.00\r\n"
            "2,,Bo Bell,10/01/26,0.00,0.00,75.50,300.00,0.00,375.50\r\n");
}

// Lines end in a bare LF here, unlike the listing. A count below zero reads "not yet due", and the
// oldest invoice, 9851 days past due, brings the final reminder.
TEST_F(Accounts, TheStatementReadsAsAStatement) {
  const std::string text =
      accounts::StatementText(accounts::LoadStatement(books, 0, text::ReadDate(kAsOf), 30));
  EXPECT_EQ(text,
            "Quorvane Supply Co.\n"
            "Ann Owner\n"
            "1 Market Square\n"
            "Springfield, IL  62701\n"
            "\n"
            "Statement as of 01/03/27\n"
            "\n"
            "To:\n"
            "Acme Tool Supply\n"
            "12 Main Street\n"
            "Springfield, IL  62704\n"
            "Attention: Jo Smith\n"
            "\n"
            "Invoices are due 30 days after their date.\n"
            "\n"
            " Invoice#      Date       Due  Days past due      Amount\n"
            " --------  --------  --------  -------------  ----------\n"
            " 00001001  12/15/99  01/14/00           9851      120.00\n"
            " 00001002  11/20/26  12/20/26             14      200.00\n"
            " 00001003  12/10/26  01/09/27    not yet due       50.00\n"
            "\n"
            "     Current       1-30      31-60      61-90    Over 90\n"
            "       50.00     200.00       0.00       0.00     120.00\n"
            "\n"
            " Total due: $370.00\n"
            "\n"
            " Some of the invoices above are more than 60 days past due, and this\n"
            " is our final reminder. Please pay the total due within ten days, or\n"
            " contact us at once to arrange payment.\n");
}

// The wording changes at 1, 31 and 61 days past due. Client 1's first invoice is due on 10/31/26,
// so 11/30/26 is day 30, 12/30/26 day 60 and 12/31/26 day 61. The later invoice, due 12/01/26,
// does not soften the wording, as the oldest one decides.
TEST_F(Accounts, TheReminderFollowsTheOldestDaysPastDue) {
  const struct {
    const char* asOf;
    int client;
    const char* begins;  // empty: no reminder
  } cases[] = {
      {"10/31/26", 1, ""},                                   // Bell's first is due that day
      {"11/01/26", 1, "This is a friendly reminder"},        // one day past due
      {"11/30/26", 1, "This is a friendly reminder"},        // 30 days
      {"12/01/26", 1, "Some of the invoices above are more than 30"},  // 31 days
      {"12/30/26", 1, "Some of the invoices above are more than 30"},  // 60 days
      {"12/31/26", 1, "Some of the invoices above are more than 60"},  // 61 days
      {kAsOf, 4, ""},                                        // Dunn owes nothing yet
  };
  for (const auto& c : cases) {
    const accounts::StatementDocument s = accounts::LoadStatement(books, static_cast<std::int16_t>(c.client),
                                                                  text::ReadDate(c.asOf), 30);
    const std::string reminder = accounts::ReminderOf(s.account);
    EXPECT_TRUE(reminder.starts_with(c.begins)) << c.asOf << ": " << reminder;
    // Needed beside the check above, because every text starts with an empty one: a reminder where
    // none is due would pass there.
    EXPECT_EQ(reminder.empty(), std::string(c.begins).empty()) << c.asOf;
  }
  // A client that owes nothing gets a statement that says so.
  const std::string none = accounts::StatementText(accounts::LoadStatement(books, 4, text::ReadDate(kAsOf), 30));
  EXPECT_NE(none.find(" No invoice is owed.\n"), std::string::npos);
  EXPECT_NE(none.find(" Total due: $0.00\n"), std::string::npos);
}

// The label must begin its line, apart from blanks before it, and its case does not matter. Only
// the first such line is looked at: when its text is not an address, the result is empty even if a
// later line holds a good one.
TEST(ClientEmail, TheFirstEmailLineOfTheNotes) {
  // The notes are in Windows-1252 and the address comes back in UTF-8, so E9 becomes C3 A9. Those
  // literals are split before "cole" because a hex escape would take the c as one more digit.
  const struct {
    const char* notes;
    const char* address;
  } cases[] = {
      {"Call before noon\r\nE-mail: jo@acme.example\r\nE-mail: jo@home.example", "jo@acme.example"},
      {"e-mail:  bo@bell.example  ", "bo@bell.example"},
      {"  E-MAIL:cy@cole.example\r\n", "cy@cole.example"},
      {"Email: no@label.example", ""},                    // not the line the import writes
      {"E-mail: not an address\r\nE-mail: b@c.example", ""},  // the first one counts
      {"E-mail: a@b@c", ""},
      {"E-mail: \xE9l\xE8ve@\xE9" "cole.example", "\xC3\xA9l\xC3\xA8ve@\xC3\xA9" "cole.example"},
      {"", ""},
      {"My e-mail: x@y.example", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(accounts::EmailOfNotes(c.notes), c.address) << c.notes;
}

}  // namespace
}  // namespace accounts_test
