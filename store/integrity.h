// A check of the four data files as a whole: what each holds, and the
// records that the program cannot show or that a later record would
// inherit; and the repair of what can be mended without guessing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/books.h"
#include "store/status.h"

namespace store {

struct FileSummary {
  std::string path;
  bool readable = false;
  std::int32_t records = 0;  // whole records
  std::int32_t live = 0;
  std::int32_t deleted = 0;
  std::int64_t recordsPastEnd = 0;  // whole records past the last one a position addresses
  std::int64_t tailBytes = 0;       // bytes after the last whole record
};

enum class FindingKind {
  IncompleteTail,
  RecordsPastEnd,
  InvoiceOfDeletedClient,
  InvoiceBeyondClients,
  ChargeOfDeletedInvoice,
  ChargeOfMissingInvoice,
  PositionGap,
  PositionDuplicate,
  HalfDeletedClient,
  AmountNotANumber,  // NaN or infinite; shown and counted as 0.00
  NumberShared,      // live invoices with one Number (store/invoice_numbers.h)
};

struct Finding {
  FindingKind kind;
  std::string file;  // the file the record is in
  std::string text;  // one sentence, records counted from 1; Windows-1252
};

struct IntegrityReport {
  // Clients, invoices, charges, standard charges.
  std::vector<FileSummary> files;
  std::vector<Finding> findings;
  bool Readable() const;
};

// Reads the files of the books once each.
IntegrityReport CheckDataFiles(const Books& books);

struct RepairSummary {
  Status status;
  std::int32_t invoicesDeleted = 0;  // live invoices of no client
  std::int32_t chargesDeleted = 0;   // live charges of no live invoice
  std::int32_t chargesRenumbered = 0;
  std::int32_t invoicesRenumbered = 0;
};

// Deletes orphan invoices (and their charges) and orphan charges, and gives
// the live charges of every live invoice the Positions 0, 1, 2 ... in their
// present order (Position, then file order; charges with a negative
// Position after the others). All in one set of changes, each file flushed.
RepairSummary RepairDataFiles(const Books& books);

}  // namespace store
