#pragma once
// The invoice a command names: its Number as the invoice list shows it
// (leading zeros optional), or @N for the N-th record of the invoice file,
// counted from 1.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/books.h"

namespace app {

struct InvoiceChoice {
  std::int16_t index = -1;  // the invoice index, -1 when none was chosen
  std::string problem;      // why not, in UTF-8: no such invoice, or the several that match
};

// `argument` is UTF-8, as a command's arguments arrive; a character that
// Windows-1252 cannot hold matches nothing, and the problem says so.
InvoiceChoice ChooseInvoice(const store::Books& books, std::string_view argument);

}  // namespace app
