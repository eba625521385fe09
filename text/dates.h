#pragma once
// Dates as the program reads them wherever it compares, sorts or counts
// them: the invoice list's date order, the report's and the purge's ranges,
// the days an invoice is past due. The texts stay as they are stored and
// shown ("MM/DD/YY"); only their reading is here.
//
// A date text is split at '/' (empty pieces between neighbouring '/' are
// skipped); the first three pieces are month, day and year, each read as a
// leading number (blanks skipped, a sign, digits; no digits read as 0), a
// missing piece 0. A two-digit year is read through the century window:
// 70 to 99 are 1970 to 1999, 00 to 69 are 2000 to 2069. A year written with
// more digits is that year.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

inline constexpr int kCenturyWindowStart = 70;  // 70 is 1970; 69 is 2069

// The year a written year stands for: 0-69 -> 2000-2069, 70-99 -> 1970-1999;
// any other number as written.
int FullYear(int writtenYear);

struct Date {
  std::int32_t month = 0, day = 0, year = 0;  // as written: the year has two digits in the program's texts

  // Where the date stands among all dates, as a number that orders them:
  // the full year, then the month, then the day (a day past 99 counts as
  // 99). A date without a month (month 0 or below: "00/00/00", an empty
  // text) comes before every date, one with a month past 12 ("99/99/99")
  // after every date; those of one kind are equal.
  std::int64_t Key() const;

  // Whether it is a day of the calendar: a month 1 to 12 and a day that
  // month has in its full year (February 29 in leap years), the year 0 to
  // 9999 as written.
  bool IsCalendarDay() const;

  // The days since 01/01/1970 (negative before it), for a calendar day.
  std::optional<std::int32_t> DayNumber() const;
};

Date ReadDate(std::string_view text);

// The calendar day `dayNumber` days after 01/01/1970, with a two-digit year
// when it lies in the window (1970 to 2069), else its full year.
Date DateOfDayNumber(std::int32_t dayNumber);

// "MM/DD/YY" ("%02i/%02i/%02i" of month, day and year as the date holds them).
std::string DateText(const Date& date);

}  // namespace text
