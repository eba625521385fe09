#pragma once
// The invoice editor: CurrentInvoice's number, date, paid state and notes,
// and its charge lines, which it writes at once. The invoice record itself
// is written by the invoice list when the editor returns.
#include "platform/window.h"

namespace invoices {

bool EDITINVOICE(platform::Window dialog, const platform::Message& m);

}  // namespace invoices
