#pragma once
// The records and values the program's windows hand to each other: the
// caller fills one, opens a dialog, and acts on it when the dialog returns.
#include <cstdint>
#include <string>

#include "store/books.h"
#include "store/records.h"

namespace services {

// The books the window has open: set once at start-up, before any dialog,
// and given to every store operation a dialog makes.
extern store::Books WindowBooks;

extern store::ClientRecord CurrentClient;    // filled by the client list, edited by the client editor
extern store::InvoiceRecord CurrentInvoice;  // read or prepared by the invoice list
extern store::ChargeRecord CurrentCharge;    // filled by the invoice editor
extern std::int16_t EnvelopeClient;          // the client an envelope goes to
extern int InvoiceSortOrder;                 // 0 natural, 1 date, 2 number, 3 client

// The range and the paid choice a date dialog leaves for the report and the
// purge. RangeFrom and RangeTo are at most 14 characters, empty after Cancel.
extern std::string RangeFrom;
extern std::string RangeTo;
extern int PaidFilter;  // 0 paid only, 1 unpaid only, 2 both

// The name the export file dialog accepted, at most 143 characters.
extern std::string ExportFileName;

// Clears the state other windows keep for the run: the invoice sort order,
// the date range and its paid choice, the export file name.
void ResetProgramState();

}  // namespace services
