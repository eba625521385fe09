#include "print/load_and_draw.h"

#include "platform/desktop.h"
#include "print/envelope.h"
#include "print/invoice_document.h"
#include "services/message_boxes.h"

namespace print {
namespace {

// The hourglass for the life of the value, then the cursor there was.
class Hourglass {
 public:
  Hourglass() : previous_(platform::CurrentCursor()) { platform::SetCursor(platform::CursorShape::Hourglass); }
  ~Hourglass() { platform::SetCursor(previous_); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  platform::CursorShape previous_;
};

}  // namespace

void LoadAndDrawInvoice(platform::DC& dc, const store::Books& books, const store::InvoiceRecord& invoice, int w,
                        int h, InvoiceSurface surface, platform::Window mainWindow) {
  const Hourglass busy;
  // Told while the hourglass still shows, as the page is being made.
  if (!DrawInvoice(dc, LoadInvoiceDocument(books, invoice), w, h, surface))
    services::Tell(mainWindow, "Error with fonts!", platform::MbIcon::None);
}

void LoadAndDrawEnvelope(platform::DC& dc, const store::Books& books, std::int16_t clientNumber, int returnAddress,
                         platform::Window mainWindow) {
  bool drawn = false;
  {
    const Hourglass busy;
    drawn = DrawEnvelope(dc, LoadEnvelopeDocument(books, clientNumber), returnAddress);
  }
  // Told with the cursor as it was: the face is missing before anything is drawn.
  if (!drawn) services::Tell(mainWindow, "Error with envelope font!", platform::MbIcon::None);
}

}  // namespace print
