// The deletions that hang on others, gathered into a change set before any
// file is changed: an invoice's lines go with the invoice, a client's
// invoices with the client. A file that cannot be opened for reading holds
// nothing to delete. Each says when a file could not be read through; the
// caller then changes nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/books.h"
#include "store/change_set.h"
#include "store/status.h"

namespace store {

// Every line of the listed invoices, deleted as DeleteCharge would delete
// them one after another in file order.
Status PlanChargeDeletions(const Books& books, std::span<const std::int16_t> invoiceIndexes, ChangeSet& changes);

// Every invoice whose ClientNumber is clientNumber, with its lines.
Status PlanClientInvoiceDeletions(const Books& books, std::int16_t clientNumber, ChangeSet& changes);

// Every invoice whose ClientNumber n has clients[n] set, with its lines, from
// one read of the invoice file.
Status PlanInvoiceDeletionsOfClients(const Books& books, const std::vector<bool>& clients, ChangeSet& changes);

}  // namespace store
