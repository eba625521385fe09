// The texts of the invoice list, the charges list and the charge editor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "invoices/charge_lines.h"
#include "invoices/charge_text.h"
#include "invoices/invoice_lines.h"

namespace {

using namespace invoices;
using enum services::SortOrder;

// Fills only the date and the number, the two invoice fields these tests vary; the client's names
// reach InvoiceLineText as a separate argument.
store::InvoiceSummary Summary(const char* date, const char* number) {
  store::InvoiceSummary s;
  store::SetText(s.Date, date);
  store::SetText(s.Number, number);
  return s;
}

// Compares whole lines, so a changed separator, column width or field order fails here. Only the
// date order rewrites the date, 12/25/93 becoming 93-12-25; the other three show it as stored.
TEST(InvoiceLines, EachOrderBeginsWithItsSortFieldInFixedColumns) {
  const store::ClientNames jo{"Jo Smith", "Acme Tool Supply"};
  const store::InvoiceSummary inv = Summary("12/25/93", "00000042");
  const std::string company = "Acme Tool Supply         ";
  EXPECT_EQ(InvoiceLineText(Natural, inv, jo), " 12/25/93  #00000042  " + company + "  Jo Smith");
  EXPECT_EQ(InvoiceLineText(ByDate, inv, jo), " 93-12-25  #00000042  " + company + "  Jo Smith");
  EXPECT_EQ(InvoiceLineText(ByNumber, inv, jo), " #00000042  12/25/93  " + company + "  Jo Smith");
  EXPECT_EQ(InvoiceLineText(ByClient, inv, jo), " " + company + "  12/25/93  #00000042  Jo Smith");

  // Short numbers right-aligned, short dates padded with zeros, long and
  // two-line companies cut to their first 25 columns.
  const store::ClientNames odd{"", "A company name longer than twenty-five"};
  // The number is padded with blanks to eight columns but the date with zeros, so 1/2/93 becomes
  // 001/2/93. The empty contact name leaves the two separating blanks at the end of the line.
  EXPECT_EQ(InvoiceLineText(ByNumber, Summary("1/2/93", "42"), odd),
            " #      42  001/2/93  A company name longer tha  ");
  const store::ClientNames twoLines{"Bo", "Bell\r\nInc"};
  // An empty date still fills its column, with eight zeros, and an empty number leaves eight
  // blanks after the #. The company stops at its line break, so Inc is dropped.
  EXPECT_EQ(InvoiceLineText(Natural, Summary("", ""), twoLines),
            " 00000000  #          Bell                       Bo");
}

TEST(InvoiceLines, DateGroupsAreRunsOfDigits) {
  struct Case {
    const char* date;
    const char* line;  // order 1's date column
  };
  // The groups are read as month, day, year and written year first, each padded to at least two
  // digits. Separators need not be slashes, and two in a row leave an empty group: 12//93 has day
  // 00, not day 93.
  const Case cases[] = {
      {"12/25/93", "93-12-25"}, {"1/2/93  ", "93-01-02"}, {"        ", "00-00-00"},
      {"12//93", "93-12-00"},   {"12252093", "00-1225-00"},  // one month group, kept to four digits
      {"1.2.2093", "2093-01-02"}, {"", "00-00-00"},
  };
  const store::ClientNames none;
  for (const Case& c : cases) {
    const std::string line = InvoiceLineText(ByDate, Summary(c.date, "1"), none);
    // The date column can be wider than eight, as with 2093-01-02, so it is cut out between the
    // leading blank and the two blanks before the #.
    EXPECT_EQ(line.substr(1, line.find("  #") - 1), c.line) << c.date;
  }
}

TEST(ChargeLines, DescriptionInThirtySevenColumnsAndTheAmountNeverCut) {
  struct Case {
    const char* description;
    float amount;
    std::string line;
  };
  const std::string consulting = "Consulting, 3 hours                  ";
  // The amount is right-aligned in seven columns after the $, and a longer one such as 12345.00
  // widens the line instead of losing digits. Amounts that are not finite show as 0.00.
  const Case cases[] = {
      {"Consulting, 3 hours", 127.5f, " " + consulting + " $ 127.50"},
      {"Consulting, 3 hours", 12345.0f, " " + consulting + " $12345.00"},
      {"Consulting, 3 hours", -2.5f, " " + consulting + " $  -2.50"},
      {"A description of more than thirty-seven characters", 0.0f,
       " A description of more than thirty-sev $   0.00"},
      {"First line\r\nsecond", 1.0f, " First line                            $   1.00"},
      {"Not a number", NAN, " Not a number                          $   0.00"},
      {"Infinite", -INFINITY, " Infinite                              $   0.00"},
  };
  for (const Case& c : cases) {
    store::ChargeRecord charge;
    store::SetText(charge.Description, c.description);
    charge.Amount = c.amount;
    EXPECT_EQ(ChargeLineText(charge), c.line) << c.description;
  }
}

TEST(ChargeText, EachCrLfPairBecomesOneBlank) {
  struct Case {
    std::string text, joined;
  };
  // A CR or LF without its partner stays. In the last case only the middle pair is joined, leaving
  // the outer LF and CR around the blank.
  const Case cases[] = {
      {"two\r\nlines", "two lines"}, {"a\r\n\r\nb", "a  b"}, {"lone\rcr", "lone\rcr"},
      {"lone\nlf", "lone\nlf"},      {"\n\r\n\r", "\n \r"},
  };
  for (Case c : cases) {
    std::string text = c.text;
    // Works in place, hence the separate copy of the case's text.
    JoinLineBreaks(text);
    EXPECT_EQ(text, c.joined);
  }
}

}  // namespace
