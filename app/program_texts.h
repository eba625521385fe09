#pragma once
// What --help and --version say on standard output.
#include "app/command_arguments.h"

namespace app {

// "quorvane VERSION", then the copyright and licence lines.
void PrintVersion();
// The command's usage and help, ending with the manual page's name.
void PrintCommandHelp(const CommandInfo& info);
// The last line of every help: where the whole manual is.
const char* ManualLine();

}  // namespace app
