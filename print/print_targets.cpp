/*
 * Opens the default printer anew at each call; the two functions differ only in the paper setup.
 */
#include "print/print_targets.h"

#include "platform/printer_device.h"

namespace print {

std::unique_ptr<platform::DC> CreateDefaultPrinterDC() {
  return platform::OpenDefaultPrinter(platform::PaperSetup::Current);
}

std::unique_ptr<platform::DC> CreateEnvelopePrinterDC() {
  return platform::OpenDefaultPrinter(platform::PaperSetup::Envelope);
}

}  // namespace print
