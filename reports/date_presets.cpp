#include "reports/date_presets.h"

#include "text/text_format.h"

namespace reports {
namespace {

// Today's date text with its day characters (the fourth and fifth) replaced.
std::string WithDay(const std::string& date, const char* day) {
  std::string text = date;
  text.replace(3, 2, day);
  return text;
}

}  // namespace

DateRange ThisMonth(const text::CalendarDay& today) {
  const std::string date = text::DateText(today);
  return {WithDay(date, "01"), WithDay(date, "31")};
}

DateRange LastMonth(const text::CalendarDay& today) {
  int month = today.month - 1;
  int year = today.year;
  if (today.month == 1) {
    month = 12;
    year = today.year == 0 ? 99 : today.year - 1;
  }
  return {text::Format("%02i/%02i/%02i", month, 1, year), text::Format("%02i/%02i/%02i", month, 31, year)};
}

DateRange AllDates() { return {"00/00/00", "99/99/99"}; }

}  // namespace reports
