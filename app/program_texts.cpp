/*
 * Builds the version and help texts as whole strings and writes each to standard output in one
 * call, with ManualLine as the one place where the closing line of the help is worded.
 */
#include "app/program_texts.h"

#include <string>

#include "app/command_output.h"
#include "quorvane_version.h"

namespace app {

void PrintVersion() {
  WriteStandardOutput(std::string("quorvane ") + kQuorvaneVersion + "\n" + kQuorvaneCopyright + ".\n" +
                      "License: proprietary. All rights reserved: this program may be used, but not\n"
                      "copied or changed, by those to whom its makers have given it.\n");
}

const char* ManualLine() { return "The whole manual: man quorvane"; }

void PrintCommandHelp(const CommandInfo& info) {
  WriteStandardOutput("Usage: " + std::string(info.usage) + "\n\n" + info.help + "\n\n" + ManualLine() + "\n");
}

}  // namespace app
