#pragma once
// The settings dialog: the five letterhead lines and the note printed on
// invoices, the modem port and dialing prefix, and the three printing
// choices. It reads the settings file when it opens and writes it on OK.
#include "platform/window.h"

namespace setup {

bool COMPANYNAME(platform::Window dialog, const platform::Message& m);

}  // namespace setup
