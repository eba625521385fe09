#pragma once
// The window that owns the program's boxes "owned by the main window": the
// top of the chain of parents a dialog was opened from.
#include "platform/window.h"

namespace services {

platform::Window MainWindowOf(platform::Window window);

}  // namespace services
