/*
 * Takes the local date from the system clock and formats it with zero-padded fields.
 */
#include "text/today.h"

#include <ctime>

#include "text/text_format.h"

namespace text {

CalendarDay Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900: 125 (2025) gives 25.
  return {local.tm_mon + 1, local.tm_mday, local.tm_year % 100};
}

std::string DateText(const CalendarDay& day) {
  return Format("%02i/%02i/%02i", day.month, day.day, day.year);
}

std::string TodayText() { return DateText(Today()); }

}  // namespace text
