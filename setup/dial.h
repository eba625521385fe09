#pragma once
// The dialing dialog: the current client's two telephone numbers, each in
// up to four forms (with or without "1-", with or without the area code),
// one button a form; a button dials its text and closes the dialog.
#include "platform/window.h"

namespace setup {

bool DIALPROC(platform::Window dialog, const platform::Message& m);

}  // namespace setup
