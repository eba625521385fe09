#pragma once
// An invoice as a plain text file: the letterhead, the client, the charge
// lines in fixed columns with their amounts, page breaks as form feeds, the
// total and the printed notes. Windows-1252 text with CR LF line ends.
#include <string>
#include <string_view>

#include "platform/window.h"
#include "print/invoice_document.h"
#include "store/books.h"
#include "store/records.h"

namespace print {

// The file's bytes for the document; it reads nothing more.
std::string InvoiceExportText(const InvoiceDocument& document);
// The same for the invoice with its client and charges in these books and
// the settings as they are now.
std::string InvoiceExportText(const store::Books& books, const store::InvoiceRecord& invoice);

// Writes the invoice's text into the named file, replacing one that exists;
// a name without a folder is a file of the data home. A file that
// cannot be opened is "Error opening export file"; one that could not be
// written whole is told with a stop box. Both boxes belong to the main
// window of `caller`.
void ExportInvoiceText(platform::Window caller, std::string_view fileName, store::InvoiceRecord invoice);

}  // namespace print
