#pragma once
// The preset ranges of the date dialogs, for a given today.
#include <string>

#include "text/today.h"

namespace reports {

struct DateRange {
  std::string from, to;
  friend bool operator==(const DateRange&, const DateRange&) = default;
};

// Today's month from day 01 to day 31, whatever the month's length.
DateRange ThisMonth(const text::CalendarDay& today);
// The month before today's, day 1 to day 31; January goes back to December
// of the year before, and year 00 back to 99.
DateRange LastMonth(const text::CalendarDay& today);
// Every date there is: "00/00/00" to "99/99/99".
DateRange AllDates();

}  // namespace reports
