// The number New offers and the invoices that share a number.
#include "store/invoice_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

// `numbers` are texts as stored, blanks included; `next` is compared as text, so its width counts
// too.
struct NextCase {
  const char* what;
  std::vector<std::string_view> numbers;
  const char* next;
};

// Numbers are compared by value, and the result takes the width of the greatest one's text: of
// "9", "10" and "00000002" that is 10, so "11" and not "00000011". Blanks at the end are cut
// first; after that a single character that is no digit excludes the number. With none left the
// result is 1 in eight digits.
TEST(NextInvoiceNumber, IsOneMoreThanTheGreatestAllDigitNumberAtItsWidth) {
  const NextCase cases[] = {
      {"none", {}, "00000001"},
      {"only blank or empty numbers", {"", "        "}, "00000001"},
      {"the old default", {"00000000", "00000000"}, "00000001"},
      {"leading zeros kept", {"00001041"}, "00001042"},
      {"gaps are not filled", {"00000001", "00000007", "00000003"}, "00000008"},
      {"greatest by value, not by text", {"9", "10", "00000002"}, "11"},
      {"a carry widens a short number", {"99"}, "100"},
      {"a carry within the width", {"0099"}, "0100"},
      {"numbers with letters are left out", {"A-2001", "2001B", "12 3", "5"}, "6"},
      {"only letters", {"INV-7", "X"}, "00000001"},
      {"blanks at the end are dropped", {"41  "}, "42"},
      {"a blank at the start is no digit", {" 500", "3"}, "4"},
      {"of equal values the wider gives the width", {"42", "00000042", "0042"}, "00000043"},
      {"the eighth digit is the last", {"9999999"}, "10000000"},
      {"after 99999999 the lowest value not given", {"99999999", "00000001", "2", "00000004"}, "00000003"},
      {"after 99999999 alone", {"99999999"}, "00000001"},
      {"a field full to its ninth byte", {"123456789", "00000001"}, "00000002"},
  };
  for (const NextCase& c : cases) EXPECT_EQ(NextInvoiceNumber(c.numbers), c.next) << c.what;
}

TEST(NextInvoiceNumber, PastTheLastNumberNeverOffersOneAlreadyGiven) {
  // Every value from 1 to 300 given, in several widths, beside 99999999.
  std::vector<std::string> given{"99999999"};
  // Odd values are written plain ("1", "299"), even ones filled with zeros to eight digits
  // ("00000002"). A search that compared texts would offer "00000001", though 1 is given as "1".
  for (int n = 1; n <= 300; ++n) given.push_back(n % 2 ? std::to_string(n) : std::string(8 - std::to_string(n).size(), '0') + std::to_string(n));
  // The views point into the strings of `given`, so it must be complete before this line and not
  // change after it.
  const std::vector<std::string_view> numbers(given.begin(), given.end());
  EXPECT_EQ(NextInvoiceNumber(numbers), "00000301");
}

// Stricter than the search for the next number, which goes by value: there "42" and "00000042" are
// equal, here they differ.
TEST(SameInvoiceNumber, ComparesAsStoredWithoutTheBlanksAtTheEnd) {
  EXPECT_TRUE(SameInvoiceNumber("42", "42  "));
  EXPECT_FALSE(SameInvoiceNumber("42", "00000042"));  // leading zeros count
  EXPECT_FALSE(SameInvoiceNumber("42", " 42"));
  EXPECT_FALSE(SameInvoiceNumber("a1", "A1"));
  EXPECT_FALSE(SameInvoiceNumber("", ""));  // no number shares nothing
  EXPECT_FALSE(SameInvoiceNumber("  ", " "));
}

using InvoiceNumbersTest = StoreTest;

TEST_F(InvoiceNumbersTest, OnlyLiveInvoicesCountInTheBooks) {
  // Client -1 marks slots 1 and 4 as deleted. Counting slot 1 would make the next number 91
  // instead of 42.
  WriteFile(invoices_, Join({InvoiceBytes(0, "00000041"), InvoiceBytes(-1, "00000090"), InvoiceBytes(1, "7"),
                             InvoiceBytes(0, "7 "), InvoiceBytes(-1, "7")}));
  EXPECT_EQ(NextInvoiceNumber(books_), "00000042");
  // The last argument is a position to leave out, and -1 leaves out none. Slots 2 and 3 match
  // although their clients differ and one number ends in a blank.
  EXPECT_EQ(InvoicesNumbered(books_, "7", -1), (std::vector<std::int16_t>{2, 3}));
  EXPECT_EQ(InvoicesNumbered(books_, "7", 2), (std::vector<std::int16_t>{3}));
  EXPECT_TRUE(InvoicesNumbered(books_, "00000090", -1).empty());
  EXPECT_TRUE(InvoicesNumbered(books_, "   ", -1).empty());
  // A missing file counts as no invoices, so numbering starts at 1.
  std::filesystem::remove(invoices_);
  EXPECT_EQ(NextInvoiceNumber(books_), "00000001");
}

}  // namespace
