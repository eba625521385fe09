#pragma once
// The two date dialogs on the template "DATE": the report's (DATE) and the
// purge's (DATEPURGE). Each leaves its answer in RangeFrom, RangeTo and
// PaidFilter: OK the two dates as typed and the paid choice, Cancel (or the
// system menu's Close) two empty dates.
#include "platform/window.h"

namespace reports {

bool DATE(platform::Window dialog, const platform::Message& m);
bool DATEPURGE(platform::Window dialog, const platform::Message& m);

}  // namespace reports
