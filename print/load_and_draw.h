#pragma once
// The invoice page and the envelope as the user gets them: read from the
// data files and the settings, drawn under the hourglass, and a face that
// cannot be had told in a box. DrawInvoice and DrawEnvelope themselves only
// draw.
#include <cstdint>

#include "platform/dc.h"
#include "platform/window.h"
#include "print/draw_invoice.h"
#include "store/books.h"
#include "store/records.h"

namespace print {

// The invoice as it is now in `books`, drawn as DrawInvoice draws it (`invoice` is a
// copy of the caller's record, read only). When a face cannot be had,
// "Error with fonts!" in a box owned by `mainWindow` and the page is left
// cleared. What each paint of the preview and each printed copy does.
void LoadAndDrawInvoice(platform::DC& dc, const store::Books& books, const store::InvoiceRecord& invoice, int w,
                        int h, InvoiceSurface surface, platform::Window mainWindow);

// The envelope to this client on a started page; when its face cannot be
// had, "Error with envelope font!" in a box owned by `mainWindow` and the
// page is left empty.
void LoadAndDrawEnvelope(platform::DC& dc, const store::Books& books, std::int16_t clientNumber, int returnAddress,
                         platform::Window mainWindow);

}  // namespace print
