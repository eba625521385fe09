// Operations on the charge file of the books, which holds
// the lines of every invoice. A charge's index is its position in the file;
// its Position is its line number within its invoice. For every invoice with
// n charges the Positions are 0 to n - 1, and the lines are listed by
// walking the Positions upwards from 0: a gap ends the list, and of two
// charges with one Position the first in file order is the one listed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/books.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

// The charge at position chargeIndex, with Index set to it. Past the end of
// the file the record keeps the fields of the last charge and Index is that
// charge's position. An empty file, a negative index or a file that cannot
// be opened leaves the record untouched.
void ReadCharge(const Books& books, std::int16_t chargeIndex, ChargeRecord& record);

// Clears the record and sets Index to the free slot: the first charge with
// InvoiceIndex -1, else the end of the file. Full when the file has no room;
// the record is then left as it was, as it is when the file cannot be opened.
Status PrepareNewCharge(const Books& books, ChargeRecord& record);

// Stores the record at chargeIndex, or appends it when the file is shorter.
Status WriteCharge(const Books& books, std::int16_t chargeIndex, const ChargeRecord& record);

// Marks the charge deleted (InvoiceIndex -1; its other fields stay) and
// closes the gap it leaves among the lines of invoiceIndex. An index past
// the end of the file names no charge and changes nothing.
Status DeleteCharge(const Books& books, std::int16_t chargeIndex, std::int16_t invoiceIndex);

// Lowers by one the Position of every charge of invoiceIndex whose Position
// is greater than position.
Status CloseChargeGap(const Books& books, std::int16_t position, std::int16_t invoiceIndex);

// Deletes every charge of the invoice, however many, as DeleteCharge would
// one after another in file order.
Status DeleteInvoiceCharges(const Books& books, std::int16_t invoiceIndex);

// DeleteInvoiceCharges for many invoices, in one pass over the charge file.
Status DeleteChargesOfInvoices(const Books& books, std::span<const std::int16_t> invoiceIndexes);

// The invoice's line after `position`: returns position + 1 with that charge
// and its Index in record, or -1 when the invoice has no such line. Walk an
// invoice by starting at -1 and passing each result back in. On -1 the record
// holds the last charge of the file and its Index (Index -1 and only Position
// changed, to -1, for an empty file; only Position for a file that cannot be
// opened).
std::int16_t FindNextCharge(const Books& books, std::int16_t invoiceIndex, std::int16_t position,
                            ChargeRecord& record);

// The invoice's lines in order, each with its Index: exactly the charges that
// a walk with FindNextCharge yields, from one read of the file. Empty when
// the file cannot be opened.
std::vector<ChargeRecord> InvoiceCharges(const Books& books, std::int16_t invoiceIndex);

// Exchanges the Positions of two charges on disk; both must be in the file.
Status SwapChargePositions(const Books& books, std::int16_t firstCharge, std::int16_t secondCharge);

// The sum of the Amounts of the invoice's lines, added in line order in single
// precision. 0 when the file cannot be opened.
float InvoiceTotal(const Books& books, std::int16_t invoiceIndex);

// InvoiceTotal of each listed invoice, in the order given, from one pass over
// the charge file.
std::vector<float> InvoiceTotals(const Books& books, std::span<const std::int16_t> invoiceIndexes);

}  // namespace store
