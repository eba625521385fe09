// Date keys, the selection rule and the preset ranges.
#include <gtest/gtest.h>

#include "reports/date_presets.h"
#include "reports/invoice_selection.h"

namespace {

using reports::DateKeyOf;
using reports::InvoiceSelection;

TEST(DateKey, PiecesBetweenSlashesReadAsLeadingNumbers) {
  const struct {
    const char* text;
    std::int32_t key;
  } cases[] = {
      {"05/14/93", 930514}, {"00/00/00", 0},       {"99/99/99", 999999}, {"1/5/93", 930105},
      {"//05//14/93", 930514},  // empty pieces are skipped
      {" 5/ 14/93", 930514},    // leading blanks
      {"12/25", 1225},          // a missing year is 0
      {"", 0},                  {"ab/cd/ef", 0},      {"+3/4/5", 50304},   {"-1/00/00", -100},
      {"05-14-93", 500},        // one piece: the month 5
      {"12/25/93 junk", 931225}, {"1/2/93/7", 930102},
  };
  for (const auto& c : cases) EXPECT_EQ(DateKeyOf(c.text).Key(), c.key) << '"' << c.text << '"';
  const reports::DateKey parts = DateKeyOf("1/5/93");
  EXPECT_EQ(parts.month, 1);
  EXPECT_EQ(parts.day, 5);
  EXPECT_EQ(parts.year, 93);
}

store::InvoiceSummary Summary(const char* date, char paid) {
  store::InvoiceSummary s;
  store::SetText(s.Date, date);
  s.Paid = paid;
  return s;
}

TEST(InvoiceSelection, BothEndsIncludedAndThePaidChoice) {
  using enum services::PaidChoice;
  const struct {
    const char* from;
    const char* to;
    services::PaidChoice paidFilter;
    const char* date;
    char paid;
    bool taken;
  } cases[] = {
      {"01/01/93", "01/31/93", PaidOnly, "01/01/93", 'P', true},
      {"01/01/93", "01/31/93", PaidOnly, "01/31/93", 'P', true},
      {"01/01/93", "01/31/93", PaidOnly, "02/01/93", 'P', false},
      {"01/01/93", "01/31/93", PaidOnly, "12/31/92", 'P', false},
      {"01/01/93", "01/31/93", PaidOnly, "01/15/93", 'A', false},
      {"01/01/93", "01/31/93", UnpaidOnly, "01/15/93", 'A', true},
      {"01/01/93", "01/31/93", UnpaidOnly, "01/15/93", '\0', true},
      {"01/01/93", "01/31/93", UnpaidOnly, "01/15/93", 'P', false},
      {"01/01/93", "01/31/93", PaidAndUnpaid, "01/15/93", 'P', true},
      {"01/01/93", "01/31/93", PaidAndUnpaid, "01/15/93", 'A', true},
      {"12/01/99", "01/31/00", PaidAndUnpaid, "12/15/99", 'P', false},  // 991201 > 131: nothing
      {"00/00/00", "99/99/99", PaidAndUnpaid, "        ", 'A', true},   // a blank date is key 0
      {"02/01/93", "01/01/93", PaidAndUnpaid, "01/15/93", 'P', false},  // from after to
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InvoiceSelection::Of(c.from, c.to, c.paidFilter).Takes(Summary(c.date, c.paid)), c.taken)
        << c.from << " to " << c.to << " choice " << static_cast<int>(c.paidFilter) << ": " << c.date << " "
        << c.paid;
  }
}

TEST(DatePresets, LastAndThisMonthOnFixedDays) {
  using reports::DateRange;
  const struct {
    text::CalendarDay today;
    DateRange lastMonth, thisMonth;
  } cases[] = {
      {{1, 15, 93}, {"12/01/92", "12/31/92"}, {"01/01/93", "01/31/93"}},
      {{1, 15, 0}, {"12/01/99", "12/31/99"}, {"01/01/00", "01/31/00"}},
      {{3, 2, 93}, {"02/01/93", "02/31/93"}, {"03/01/93", "03/31/93"}},
      {{2, 10, 93}, {"01/01/93", "01/31/93"}, {"02/01/93", "02/31/93"}},
      {{12, 31, 9}, {"11/01/09", "11/31/09"}, {"12/01/09", "12/31/09"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reports::LastMonth(c.today), c.lastMonth) << text::DateText(c.today);
    EXPECT_EQ(reports::ThisMonth(c.today), c.thisMonth) << text::DateText(c.today);
  }
  EXPECT_EQ(reports::AllDates(), (DateRange{"00/00/00", "99/99/99"}));
}

}  // namespace
