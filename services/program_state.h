#pragma once
// The records and values the program's windows hand to each other: the
// caller fills one, opens a dialog, and acts on it when the dialog returns.
#include <cstdint>

#include "store/records.h"

namespace services {

extern store::ClientRecord CurrentClient;    // filled by the client list, edited by the client editor
extern store::InvoiceRecord CurrentInvoice;  // read or prepared by the invoice list
extern store::ChargeRecord CurrentCharge;    // filled by the invoice editor
extern std::int16_t EnvelopeClient;          // the client an envelope goes to
extern int InvoiceSortOrder;                 // 0 natural, 1 date, 2 number, 3 client

// Clears the state other windows keep for the run (the invoice sort order).
void ResetProgramState();

}  // namespace services
