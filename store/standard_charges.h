// Operations on the standard charge file of the books: charges kept for copying into
// invoices, each with InvoiceIndex -2 and Position 0. They are only ever
// added, always at the end of the file; none is ever deleted.
#pragma once

#include <cstdint>
#include <vector>

#include "store/books.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

// As ReadCharge, on the standard charge file.
void ReadStandardCharge(const Books& books, std::int16_t standardChargeIndex, ChargeRecord& record);

// Clears the record and sets Index to the number of records in the file, so
// that the new standard charge is appended. Full when the file has no room;
// the record is then left as it was, as it is when the file cannot be opened.
Status PrepareNewStandardCharge(const Books& books, ChargeRecord& record);

// Stores the record at standardChargeIndex, or appends it when the file is
// shorter.
Status WriteStandardCharge(const Books& books, std::int16_t standardChargeIndex, const ChargeRecord& record);

// Every record of the file, in file order, each with its Index. Empty when
// the file cannot be opened.
std::vector<ChargeRecord> StandardCharges(const Books& books);

}  // namespace store
