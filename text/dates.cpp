/*
 * Reads slash-separated date texts into three numbers and derives a sort key, a calendar check and
 * a day count from them. ReadDate takes whatever it is given, so a Date may be no real day: Key
 * still orders it, while DayNumber asks IsCalendarDay before doing calendar arithmetic. Date holds
 * the year as written, and each use that needs the century goes through FullYear.
 */
#include "text/dates.h"

#include <algorithm>
#include <limits>

#include "text/text_format.h"

namespace text {
namespace {

// The leading number of a piece: blanks, an optional sign, digits. Kept in
// 32 bits; an absurdly long run of digits wraps.
std::int32_t LeadingNumber(std::string_view piece) {
  std::size_t i = 0;
  while (i < piece.size() && (piece[i] == ' ' || (piece[i] >= '\t' && piece[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
  // Unsigned, so that too many digits wrap instead of overflowing, which is undefined for signed
  // numbers.
  std::uint32_t value = 0;
  for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
    value = value * 10u + static_cast<std::uint32_t>(piece[i] - '0');
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

bool IsLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 01/01/1970 to a day of the proleptic Gregorian calendar, and
// back (the civil-calendar conversions of H. Hinnant's date algorithms).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // Years start in March here, so January and February count to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted to round down: year -1 gives
  // era -1 and yoe 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Counted from 0 at March 1; April 1 gives (153 * 1 + 2) / 5 + 1 - 1 = 31.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 01/01/1970 is day 719468 from March 1 of year 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, std::int64_t& m, std::int64_t& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y = yoe + era * 400 + (m <= 2);
}

}  // namespace

int FullYear(int writtenYear) {
  if (writtenYear >= 0 && writtenYear < kCenturyWindowStart) return 2000 + writtenYear;
  if (writtenYear >= kCenturyWindowStart && writtenYear <= 99) return 1900 + writtenYear;
  return writtenYear;
}

std::int64_t Date::Key() const {
  if (month < 1) return std::numeric_limits<std::int64_t>::min();
  if (month > 12) return std::numeric_limits<std::int64_t>::max();
  // 07/04/26 gives 20260704; the clamp keeps the day from spilling into the month's digits.
  return std::int64_t{FullYear(year)} * 10000 + month * 100 + std::clamp(day, 0, 99);
}

bool Date::IsCalendarDay() const {
  // The month is checked first because DaysInMonth uses it as an array index.
  return month >= 1 && month <= 12 && year >= 0 && year <= 9999 && day >= 1 &&
         day <= DaysInMonth(FullYear(year), month);
}

std::optional<std::int32_t> Date::DayNumber() const {
  if (!IsCalendarDay()) return std::nullopt;
  return static_cast<std::int32_t>(DaysFromCivil(FullYear(year), month, day));
}

Date ReadDate(std::string_view text) {
  std::int32_t parts[3] = {0, 0, 0};
  int taken = 0;
  std::size_t at = 0;
  while (taken < 3 && at < text.size()) {
    const std::size_t slash = text.find('/', at);
    const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
    if (end > at) parts[taken++] = LeadingNumber(text.substr(at, end - at));
    at = end + 1;
  }
  return {parts[0], parts[1], parts[2]};
}

Date DateOfDayNumber(std::int32_t dayNumber) {
  std::int64_t y = 0, m = 0, d = 0;
  CivilFromDays(dayNumber, y, m, d);
  // 2069 is shortened to 69, but 2070 stays whole, since FullYear would read 70 as 1970.
  const bool inWindow = y >= 1900 + kCenturyWindowStart && y < 2000 + kCenturyWindowStart;
  return {static_cast<std::int32_t>(m), static_cast<std::int32_t>(d),
          static_cast<std::int32_t>(inWindow ? y % 100 : y)};
}

std::string DateText(const Date& date) { return Format("%02i/%02i/%02i", date.month, date.day, date.year); }

}  // namespace text
