/*
 * Tests length, slashes and digits first, so text::ReadDate is handed nothing but two-digit
 * fields.
 */
#include "app/command_dates.h"

#include "text/dates.h"

namespace app {

bool IsCommandDate(std::string_view date) {
  if (date.size() != 8 || date[2] != '/' || date[5] != '/') return false;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
    if (date[i] < '0' || date[i] > '9') return false;
  return text::ReadDate(date).IsCalendarDay();
}

}  // namespace app
