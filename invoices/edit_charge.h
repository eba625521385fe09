#pragma once
// The charge editor: CurrentCharge's description and amount, written to the
// charge file on OK; the standard charges below "std"; the calculator's
// display copied into the amount while a calculator is open.
#include "platform/window.h"

namespace invoices {

bool EDITCHARGE(platform::Window dialog, const platform::Message& m);

// Refills the standard charges combo box, sorted by its 60-column texts, each
// with its standard charge index, the first record's item selected and its
// amount shown in the charge amount label.
void FillStandardChargeList(platform::Window dialog, platform::ComboBoxId comboId);

}  // namespace invoices
