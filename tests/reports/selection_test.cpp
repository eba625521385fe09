// The selection rule and the preset ranges.
#include <gtest/gtest.h>

#include "reports/date_presets.h"
#include "reports/invoice_selection.h"

namespace {

using reports::InvoiceSelection;

// The date goes in as text, just as the record holds it, so a case can use a blank or an unpadded
// one.
store::InvoiceSummary Summary(const char* date, char paid) {
  store::InvoiceSummary s;
  store::SetText(s.Date, date);
  s.Paid = paid;
  return s;
}

// The dates are text with the month first and a two-digit year, so plain text order is no use:
// "12/01/99" sorts after "01/31/00". The cases need 99 to come before 00, 93 before 99, and 27
// after 00, which puts 01/15/27 beyond a range that ends on 01/31/00.
TEST(InvoiceSelection, BothEndsIncludedAndThePaidChoice) {
  using enum services::PaidChoice;
  const struct {
    const char* from;
    const char* to;
    services::PaidChoice paidFilter;
    const char* date;
    // 'P' is paid; the cases count both 'A' and a NUL as unpaid.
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
      // Across the change of century: December 1999 and January 2000.
      {"12/01/99", "01/31/00", PaidAndUnpaid, "12/15/99", 'P', true},
      {"12/01/99", "01/31/00", PaidAndUnpaid, "12/01/99", 'A', true},
      {"12/01/99", "01/31/00", PaidAndUnpaid, "01/31/00", 'A', true},
      {"12/01/99", "01/31/00", PaidAndUnpaid, "1/5/00", 'A', true},
      {"12/01/99", "01/31/00", PaidAndUnpaid, "11/30/99", 'A', false},
      {"12/01/99", "01/31/00", PaidAndUnpaid, "02/01/00", 'A', false},
      {"12/01/99", "01/31/00", PaidAndUnpaid, "12/15/93", 'A', false},
      {"12/01/99", "01/31/00", PaidAndUnpaid, "01/15/27", 'A', false},
      // The open ends take every date, a blank one and those of either century.
      {"00/00/00", "99/99/99", PaidAndUnpaid, "        ", 'A', true},
      {"00/00/00", "99/99/99", PaidAndUnpaid, "12/15/99", 'A', true},
      {"00/00/00", "99/99/99", PaidAndUnpaid, "01/03/27", 'A', true},
      {"00/00/00", "99/99/99", PaidAndUnpaid, "99/99/99", 'A', true},
      // The dialogs' own start, 00/00/00 to today, takes the 1990s too.
      {"00/00/00", "01/03/27", PaidAndUnpaid, "05/14/93", 'A', true},
      {"00/00/00", "01/03/27", PaidAndUnpaid, "01/04/27", 'A', false},
      {"02/01/93", "01/01/93", PaidAndUnpaid, "01/15/93", 'P', false},  // from after to
  };
  for (const auto& c : cases) {
    // The choice is cast to int because a scoped enum has no stream output of its own.
    EXPECT_EQ(InvoiceSelection::Of(c.from, c.to, c.paidFilter).Takes(Summary(c.date, c.paid)), c.taken)
        << c.from << " to " << c.to << " choice " << static_cast<int>(c.paidFilter) << ": " << c.date << " "
        << c.paid;
  }
}

// Each month ends on day 31 whatever its length, as in 02/31/93. No real February date lies beyond
// that, so as an inclusive end it takes the whole month. Going back from January also steps the
// year: 1/15/93 gives 12/01/92, and year 0 gives 99.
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
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(reports::AllDates(), (DateRange{"00/00/00", "99/99/99"}));
}

}  // namespace
