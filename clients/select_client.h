#pragma once
// The client list: every client by name and company, the selected one's
// details, and the commands on one client.
#include "platform/window.h"

namespace clients {

bool SELECTCLIENT(platform::Window dialog, const platform::Message& m);

}  // namespace clients
