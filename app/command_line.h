#pragma once
// The program without a window: `quorvane COMMAND ...` does one job on the
// data files of the data home and exits.
namespace app {

// True when the program is given any argument: a command, --help,
// --version, or a word that is none of them (a usage error). Only
// `quorvane` alone opens the window.
bool IsCommandLine(int argc, char** argv);

// Runs the command; returns the exit status: 0 done, 1 not done (said why
// on standard error), 2 a usage error (nothing done). Standard output is
// checked at the end: output that could not be written is a failure.
int RunCommandLine(int argc, char** argv);

}  // namespace app
