#pragma once
// The client editor: the eleven fields of CurrentClient, written to the
// client file at its Index on OK.
#include "platform/window.h"

namespace clients {

bool EDITCLIENT(platform::Window dialog, const platform::Message& m);

}  // namespace clients
