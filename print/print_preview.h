#pragma once
// The print preview: the invoice's first page in a frame, a number of
// copies, and Print, which prints them on the default printer and then
// offers an envelope for the invoice's client.
#include <string_view>

#include "platform/window.h"

namespace print {

bool PRINTPREV(platform::Window dialog, const platform::Message& m);

// Opens the preview of CurrentInvoice, modal over `owner`: what Print
// of the invoice list and of the invoice editor does once it has put the
// invoice to print into CurrentInvoice.
void OpenPrintPreview(platform::Window owner);

// The number of copies a copies text asks for: leading blanks and tabs
// skipped, an optional sign, then the digits up to the first other
// character (none: 0), as a 16-bit signed count.
int CopyCount(std::string_view text);

}  // namespace print
