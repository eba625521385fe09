#pragma once
// The records and values the program's windows hand to each other: the
// caller fills one, opens a dialog, and acts on it when the dialog returns.
#include <cstdint>
#include <string>

#include "store/books.h"
#include "store/records.h"

namespace services {

// The orders of the invoice list, by the numbers they have always had.
enum class SortOrder { Natural = 0, ByDate = 1, ByNumber = 2, ByClient = 3 };

// Which invoices of a date range the report and the purge take, by their
// Paid field.
enum class PaidChoice { PaidOnly = 0, UnpaidOnly = 1, PaidAndUnpaid = 2 };

// The books the window has open: set once at start-up, before any dialog,
// and given to every store operation a dialog makes.
extern store::Books WindowBooks;

extern store::ClientRecord CurrentClient;    // filled by the client list, edited by the client editor
extern store::InvoiceRecord CurrentInvoice;  // read or prepared by the invoice list
extern store::ChargeRecord CurrentCharge;    // filled by the invoice editor
extern std::int16_t EnvelopeClient;          // the client an envelope goes to
extern SortOrder InvoiceSortOrder;           // Natural at start-up, never saved

// The range and the paid choice a date dialog leaves for the report and the
// purge. RangeFrom and RangeTo are at most 14 characters, empty after Cancel.
extern std::string RangeFrom;
extern std::string RangeTo;
extern PaidChoice PaidFilter;  // PaidOnly at start-up

// The name the export file dialog accepted, at most 143 characters.
extern std::string ExportFileName;

// Clears the state other windows keep for the run: the invoice sort order,
// the date range and its paid choice, the export file name.
void ResetProgramState();

}  // namespace services
