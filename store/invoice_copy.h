// A new invoice made like another in one change: billing again.
#pragma once

#include <cstdint>
#include <string_view>

#include "store/books.h"
#include "store/change_set.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

struct InvoiceCopy {
  // Full when the invoice file has no slot for another invoice, or the
  // charge file has no room for the lines (status.file says which); IoError
  // when a file cannot be read, or `original` is no live invoice. Nothing is
  // planned then.
  Status status;
  InvoiceRecord invoice;   // the new invoice, its Index the slot it takes
  std::int32_t lines = 0;  // the lines copied
  std::int32_t room = 0;   // new charges the charge file has room for
  // The new invoice, its lines and what goes before them, to Apply().
  ChangeSet changes;
};

// Plans a new invoice like the live invoice `original`, byte for byte as the
// invoice list's New and the charge editor would make it by hand: it takes
// the free slot of the invoice file, for the same client, dated `date`
// (padded with blanks to 8 as the editor pads it), not paid, numbered with
// the next number (store/invoice_numbers.h), with the printed notes and no
// private notes; a copy of each of the original's lines, in order, at
// Positions 0, 1, 2 ..., each taking the charge file's free slot in turn
// (then the end), its description and amount as stored and its other bytes
// those of a new charge. Charges that still name the new invoice's slot, left
// by a delete that did not finish, are deleted first, as New deletes them.
// Nothing is written: the caller applies the changes, one change set.
InvoiceCopy PlanInvoiceCopy(const Books& books, std::int16_t original, std::string_view date);

}  // namespace store
