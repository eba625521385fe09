#include "print/print_job.h"

#include "print/load_and_draw.h"

namespace print {

bool PrintInvoiceCopies(platform::DC* dc, const store::Books& books, const store::InvoiceRecord& invoice, int copies,
                        platform::Window mainWindow, const std::function<void(int copy)>& beforeCopy) {
  for (int i = 1; i <= copies; ++i) {
    if (beforeCopy) beforeCopy(i);
    if (!dc || dc->StartDoc(kInvoiceJobName) <= 0) return false;
    dc->StartPage();
    const int w = dc->DeviceCaps(platform::DeviceCap::HorzRes);
    const int h = dc->DeviceCaps(platform::DeviceCap::VertRes);
    LoadAndDrawInvoice(*dc, books, invoice, w, h, InvoiceSurface::Printer, mainWindow);
    dc->EndPage();
    if (dc->EndDoc() <= 0) return false;
  }
  return true;
}

}  // namespace print
