#pragma once
// The dial operation: a number sent to the modem on the port of the
// settings, after their dialing prefix; once the user says dialing has
// finished, the modem hangs up so that the handset takes the call.
#include <string_view>

#include "platform/window.h"

namespace setup {

// Every message box of the dial goes to `owner`. Nothing is reported back:
// the user has seen what happened.
void DialModem(platform::Window owner, std::string_view number);

}  // namespace setup
