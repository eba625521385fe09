#pragma once
// The main window: four picture buttons, their labels, Exit and Help, and
// the six commands, by mouse or by letter key.
#include "platform/window.h"

namespace app {

inline constexpr int kClientsCommand = 1001;
inline constexpr int kInvoicesCommand = 1002;
inline constexpr int kReportsCommand = 1003;
inline constexpr int kSetupCommand = 1004;
inline constexpr int kExitCommand = 1005;
inline constexpr int kHelpCommand = 1006;

bool WNDPROC(platform::Window window, const platform::Message& m);

// Creates the main window; its creation runs the start-up steps that come
// before the window is shown.
platform::Window CreateMainWindow();
// The main window while it exists.
platform::Window MainWindow();

}  // namespace app
