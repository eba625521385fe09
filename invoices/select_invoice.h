#pragma once
// The invoice list: every live invoice in one of four orders, and the
// commands on one invoice (edit, new, print, export, delete) and the purge.
#include "platform/window.h"

namespace invoices {

bool SELECTINVOICE(platform::Window dialog, const platform::Message& m);

}  // namespace invoices
