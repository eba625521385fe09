// Many new clients in one change: an import.
#pragma once

#include <cstdint>
#include <span>

#include "store/books.h"
#include "store/change_set.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

struct ClientAdditions {
  // FileFull when the new clients are more than the file has room for
  // (free slots and the positions left before the 32767th); IoError when a
  // file cannot be read. Nothing is planned then.
  Status status;
  std::int32_t added = 0;
  std::int32_t skipped = 0;  // equal in every field to a client already there
  std::int32_t room = 0;     // new clients the file has room for
  // The new clients and what goes before them, to Apply().
  ChangeSet changes;
};

// Plans adding `clients` as the client editor adds a new client, one after
// another: each takes the free slot (the first slot whose Name and Company
// both begin with '~', else the end of the file), and the invoices that still
// name a deleted or new slot go first, with their lines, as WriteClient
// deletes them. A client whose texts equal in every field those of a live
// client, or of one added before it, is skipped. Each new record is the
// client's texts and zero bytes, as a new client of the editor is stored.
// Nothing is written: the caller applies the changes (one change set).
ClientAdditions PlanClientAdditions(const Books& books, std::span<const ClientRecord> clients);

}  // namespace store
