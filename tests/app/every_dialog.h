// Every dialog of the program, opened from its real caller as a user opens
// it, on small data files that give each of them something to show.
#pragma once

#include <functional>
#include <string>

#include "platform/window.h"

namespace app_test {

// Writes the data files into the data home `home` (one client with two
// phone numbers, an invoice with two charges, a standard charge), starts
// the main window and opens each dialog in turn; `look` sees each one once
// it is open, named as it is listed (the template's name, and a word more
// where one template serves twice: "DATE purge", "EDITCHARGE standard").
// The seam must be enabled. Returns the main window, still open.
platform::Window VisitEveryDialog(const std::string& home,
                                  const std::function<void(const std::string& name, platform::Window d)>& look);

}  // namespace app_test
