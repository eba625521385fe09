#pragma once
// The invoice report "REPORT": the listing of the invoices RangeFrom,
// RangeTo and PaidFilter select, in a read-only text box in the list font,
// with Print and Cancel.
#include "platform/window.h"

namespace reports {

bool REPORT(platform::Window dialog, const platform::Message& m);

}  // namespace reports
