#pragma once
// An invoice in a few words, for a screen reader: what the editor that
// opens on it, and a question about it, are about.
#include <string>

#include "store/records.h"

namespace invoices {

// "Invoice #1002, 12/15/26, Diaz Plumbing, total $163.50": the number and
// the date as stored, the first line of the client's company (of its name
// when it has none), and
// the total of its charges, read afresh.
// Without its total where the total is said apart.
std::string InvoiceSpoken(const store::InvoiceRecord& invoice, bool withTotal = true);

}  // namespace invoices
