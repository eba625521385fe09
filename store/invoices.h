// Operations on the invoice file of the books. An
// invoice's index is its position in the file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "store/books.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

// The invoice at position invoiceIndex, with Index set to it. Past the end
// of the file (or for a negative index) the record keeps the fields of the
// last invoice and Index becomes the number of invoices; an empty file
// leaves the fields as they were. A file that cannot be opened leaves the
// record untouched.
void ReadInvoice(const Books& books, std::int16_t invoiceIndex, InvoiceRecord& record);

// Clears the record and sets Index to the free slot: the first invoice with
// ClientNumber -1, else the end of the file. Full when the file has no room;
// the record is then left as it was, as it is when the file cannot be opened.
Status PrepareNewInvoice(const Books& books, InvoiceRecord& record);

// Stores the record at invoiceIndex, or appends it when the file is shorter.
Status WriteInvoice(const Books& books, std::int16_t invoiceIndex, const InvoiceRecord& record);

// Marks the invoice deleted (ClientNumber -1), then deletes its charges.
Status DeleteInvoice(const Books& books, std::int16_t invoiceIndex);

// DeleteInvoice for many invoices at once, in the order given, touching the
// invoice file and the charge file once each. For the purge and the client
// cascade.
Status DeleteInvoices(const Books& books, std::span<const std::int16_t> invoiceIndexes);

// Every invoice that is not deleted, in file order, each with its Index:
// one read of the file. Empty when the file cannot be opened. For the
// invoice list, the report and the purge; ReadInvoice gives the whole record.
std::vector<InvoiceSummary> LiveInvoices(const Books& books);

}  // namespace store
