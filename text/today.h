#pragma once
// Today's date from the system clock, as the program writes dates.
#include <string>

namespace text {

struct CalendarDay {
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int year = 0;   // two digits, 0 to 99
};

CalendarDay Today();

// "MM/DD/YY".
std::string DateText(const CalendarDay& day);
std::string TodayText();

}  // namespace text
