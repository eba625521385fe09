// Date texts read through the century window: their order, whether they
// name a day of the calendar, and the days between them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "text/dates.h"

namespace {

using text::ReadDate;

TEST(Dates, PiecesBetweenSlashesReadAsLeadingNumbers) {
  const struct {
    const char* text;
    std::int32_t month, day, year;
  } cases[] = {
      {"05/14/93", 5, 14, 93}, {"1/5/93", 1, 5, 93},       {"//05//14/93", 5, 14, 93},  // empty pieces skipped
      {" 5/ 14/93", 5, 14, 93},  // leading blanks
      {"12/25", 12, 25, 0},      // a missing year is 0
      {"", 0, 0, 0},           {"ab/cd/ef", 0, 0, 0},     {"+3/4/5", 3, 4, 5},
      {"-1/00/00", -1, 0, 0},  {"05-14-93", 5, 0, 0},     // one piece: the month 5
      {"12/25/93 junk", 12, 25, 93}, {"1/2/93/7", 1, 2, 93}, {"01/05/1993", 1, 5, 1993},
  };
  for (const auto& c : cases) {
    const text::Date d = ReadDate(c.text);
    EXPECT_EQ(d.month, c.month) << '"' << c.text << '"';
    EXPECT_EQ(d.day, c.day) << '"' << c.text << '"';
    EXPECT_EQ(d.year, c.year) << '"' << c.text << '"';
  }
}

TEST(Dates, TwoDigitYearsReadThroughTheCenturyWindow) {
  const struct {
    int written, full;
  } cases[] = {{0, 2000}, {27, 2027}, {69, 2069}, {70, 1970}, {93, 1993}, {99, 1999}, {1993, 1993}, {100, 100}, {-1, -1}};
  for (const auto& c : cases) EXPECT_EQ(text::FullYear(c.written), c.full) << c.written;
}

// Each date comes after the one before it in the table.
TEST(Dates, KeysOrderDatesAcrossTheChangeOfCentury) {
  const char* const ascending[] = {
      "01/01/70", "12/31/93", "02/29/96", "12/01/99", "12/15/99", "12/31/99", "01/01/00",
      "01/03/27", "1/15/27",  "12/31/69",
  };
  for (std::size_t i = 1; i < std::size(ascending); ++i)
    EXPECT_LT(ReadDate(ascending[i - 1]).Key(), ReadDate(ascending[i]).Key())
        << ascending[i - 1] << " before " << ascending[i];
  // Written alike or not, one day is one key.
  EXPECT_EQ(ReadDate("1/5/93").Key(), ReadDate("01/05/93").Key());
  EXPECT_EQ(ReadDate("01/05/1993").Key(), ReadDate("01/05/93").Key());
  EXPECT_EQ(ReadDate("12/15/99").Key(), 19991215);
  EXPECT_EQ(ReadDate("01/03/27").Key(), 20270103);
}

TEST(Dates, OpenEndsComeBeforeAndAfterEveryDate) {
  const std::int64_t before = ReadDate("00/00/00").Key(), after = ReadDate("99/99/99").Key();
  for (const char* date : {"01/01/70", "12/31/99", "01/01/00", "12/31/69", "06/15/1850", "06/15/2500"}) {
    EXPECT_LT(before, ReadDate(date).Key()) << date;
    EXPECT_GT(after, ReadDate(date).Key()) << date;
  }
  // A text without a month is no later than the open start; one past
  // December no earlier than the open end.
  EXPECT_EQ(ReadDate("        ").Key(), before);
  EXPECT_EQ(ReadDate("00/15/93").Key(), before);
  EXPECT_EQ(ReadDate("13/01/93").Key(), after);
  EXPECT_EQ(ReadDate("00/00/00").Key(), std::numeric_limits<std::int64_t>::min());
}

TEST(Dates, CalendarDaysAndTheDaysBetweenThem) {
  const struct {
    const char* text;
    std::optional<std::int32_t> dayNumber;  // days since 01/01/1970
  } cases[] = {
      {"01/01/70", 0},        {"01/02/70", 1},         {"12/31/69", 36524},
      {"02/29/00", 11016},    {"02/29/96", 9555},      {"02/29/99", std::nullopt},  // 1999 is no leap year
      {"02/29/27", std::nullopt}, {"02/29/28", 21243}, {"04/31/93", std::nullopt},
      {"00/00/00", std::nullopt}, {"99/99/99", std::nullopt}, {"13/01/93", std::nullopt},
      {"", std::nullopt},     {"12/15/99", 10940},     {"01/03/27", 20821},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadDate(c.text).DayNumber(), c.dayNumber) << c.text;
    EXPECT_EQ(ReadDate(c.text).IsCalendarDay(), c.dayNumber.has_value()) << c.text;
  }
  // Days across the change of century and back.
  EXPECT_EQ(*ReadDate("01/03/00").DayNumber() - *ReadDate("12/15/99").DayNumber(), 19);
  for (const char* date : {"01/01/70", "12/31/99", "01/01/00", "02/29/00", "12/31/69", "07/04/26"})
    EXPECT_EQ(text::DateText(text::DateOfDayNumber(*ReadDate(date).DayNumber())), date);
  // Past the window the year is written whole.
  EXPECT_EQ(text::DateText(text::DateOfDayNumber(*ReadDate("12/31/69").DayNumber() + 1)), "01/01/2070");
}

}  // namespace
