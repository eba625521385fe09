#pragma once
// The splash window: the program's picture, name and version in the middle
// of the screen for three seconds while the program starts.
#include "platform/window.h"

namespace app {

bool SPLASHPROC(platform::Window dialog, const platform::Message& m);

// Opens the splash owned by the main window and records it.
void OpenSplash(platform::Window mainWindow);
// The open splash, or an empty handle once it has gone.
platform::Window SplashWindow();
void CloseSplash();

}  // namespace app
