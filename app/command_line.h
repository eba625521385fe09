#pragma once
// The program without a window: `quorvane COMMAND ...` does one job on the
// data files of the data home and exits.
namespace app {

// True when the arguments name a command (or ask for help or the version)
// rather than the desktop program.
bool IsCommandLine(int argc, char** argv);

// Runs the command; returns the exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace app
