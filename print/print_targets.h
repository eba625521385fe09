#pragma once
// The printers the program prints on: the user's default printer, found
// afresh at every print command, as it is set up, or set up for envelopes.
#include <memory>

#include "platform/dc.h"

namespace print {

// A device context on the default printer with its current settings, in
// device units of 1/300 inch over the printable area; none when there is no
// default printer or it cannot be opened. The caller turns none, or a
// StartDoc that fails, into "Printer error!".
std::unique_ptr<platform::DC> CreateDefaultPrinterDC();

// The same printer for this one job set to landscape #10 envelopes fed by
// hand; none as above. The printer's own settings are not changed.
std::unique_ptr<platform::DC> CreateEnvelopePrinterDC();

}  // namespace print
