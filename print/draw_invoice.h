#pragma once
// The invoice page: title and date, letterhead, the bill-to block, the note
// line, the charge lines, the total and the printed notes, laid out on a
// surface of w by h device units. The same routine draws the printed pages
// and the preview's first page; only a few fixed offsets differ.
#include "platform/dc.h"
#include "print/invoice_document.h"

namespace print {

enum class InvoiceSurface { Printer, Preview };

// Draws the document and nothing else: it reads no file and no setting,
// opens no window and leaves the cursor alone. On the printer, inside a
// started document and page, it breaks the charges over pages, ending and
// starting pages itself; the caller ends the last page and the document.
// False when a face the page needs cannot be had: the surface is then
// cleared and nothing more is drawn.
bool DrawInvoice(platform::DC& dc, const InvoiceDocument& document, int w, int h, InvoiceSurface surface);

}  // namespace print
