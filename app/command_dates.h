#pragma once
// The dates the commands take: MM/DD/YY as the program writes dates.
#include <string_view>

namespace app {

// Two digits each for month, day and year, separated by '/', naming a day
// of the calendar (text::Date::IsCalendarDay: February 29 in a leap year).
bool IsCommandDate(std::string_view date);

}  // namespace app
