#pragma once
// The program's entry: one copy at a time, the main window, the message
// loop. Returns the exit code.
namespace app {

int RunQuorvane();

}  // namespace app
