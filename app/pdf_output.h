#pragma once
// A command's PDF output: pages drawn into a file that appears whole or not
// at all (or is copied to standard output for "-").
#include <functional>
#include <string>

#include "app/command_support.h"
#include "platform/dc.h"

namespace app {

// Draws with `draw` on a PDF writer's device context for `file` and puts
// the file in place; the exit status: 0, or 1 after saying why (the output
// guard's refusal, or the system's reason the file could not be written).
int WritePdfOutput(const CommandBooks& opened, const std::string& file,
                   const std::function<bool(platform::DC* dc)>& draw);

}  // namespace app
