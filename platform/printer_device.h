#pragma once
// The default printer: CUPS's default destination, looked up afresh at each
// call, so that a change of the user's default (lpoptions -d, CUPS_SERVER,
// PRINTER or LPDEST) applies to the next print. Its device context works in
// device units of 1/300 inch with the origin at the top-left corner of the
// printable area; HorzRes and VertRes are the printable width and height in
// those units. Each StartDoc to EndDoc is one print job for the spooler.
#include <memory>
#include <string>

#include "platform/dc.h"

namespace platform {

enum class PaperSetup {
  Current,   // the queue's own page size and defaults
  Envelope,  // this job only: landscape #10 envelope (4 1/8 x 9 1/2 in), manual envelope feed
};

// A device context on the default printer, or none when CUPS has no default
// destination or it cannot be opened.
std::unique_ptr<DC> OpenDefaultPrinter(PaperSetup setup);

// A device context that writes its pages into a PDF file at `path`, laid
// out as on the default printer: its page size and printable area (Letter
// with quarter-inch margins when there is none). Each StartDoc to EndDoc
// writes the file anew.
std::unique_ptr<DC> OpenPdfPrinter(const std::string& path);

}  // namespace platform
