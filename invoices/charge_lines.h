#pragma once
// The lines of an invoice's charges list and their total.
#include <cstdint>
#include <string>

#include "platform/window.h"
#include "store/records.h"

namespace invoices {

// " " + the description's first line in 37 columns + " $" + the amount
// right-aligned in 7 columns, never cut.
std::string ChargeLineText(const store::ChargeRecord& charge);

// Refills the list with the invoice's lines in line order, each with its
// charge index as item data, the first selected; returns their total, added
// in single precision in list order.
float FillChargeList(platform::Window dialog, platform::ListBoxId listId, std::int16_t invoiceIndex);

}  // namespace invoices
