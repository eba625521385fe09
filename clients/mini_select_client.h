#pragma once
// The client picker: leaves the chosen client's number, or -1, in the
// ClientNumber of CurrentInvoice.
#include "platform/window.h"

namespace clients {

bool MINISELECTCLIENT(platform::Window dialog, const platform::Message& m);

}  // namespace clients
