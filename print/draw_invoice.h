#pragma once
// The invoice page: title and date, letterhead, the bill-to block, the note
// line, the charge lines, the total and the printed notes, laid out on a
// surface of w by h device units. The same routine draws the printed pages
// and the preview's first page; only a few fixed offsets differ.
#include "platform/dc.h"
#include "platform/window.h"
#include "store/books.h"
#include "store/records.h"

namespace print {

enum class InvoiceSurface { Printer, Preview };

// Draws `invoice` (a copy: cutting its notes into lines leaves the caller's
// record alone) with its client, its charges and the settings as they are
// now. On the printer, inside a started document and page, it breaks the
// charges over pages, ending and starting pages itself; the caller ends the
// last page and the document. A face that cannot be had is told in a box
// owned by `mainWindow`, and nothing more is drawn.
void DrawInvoice(platform::DC& dc, const store::Books& books, store::InvoiceRecord invoice, int w, int h, InvoiceSurface surface,
                 platform::Window mainWindow);

}  // namespace print
