#pragma once
// The export's file name dialog "GETFILENAME": OK (or Enter) leaves the
// typed name in ExportFileName, with ".txt" added when it holds no dot, and
// ends with 1; Cancel ends with 0. Esc does nothing.
#include <string>
#include <string_view>

#include "platform/window.h"

namespace print {

// The name a typed name is saved under: as typed when it holds a dot
// anywhere, folder names included, else with ".txt" added.
std::string ExportNameOf(std::string_view typed);

bool GETFILENAMEPROC(platform::Window dialog, const platform::Message& m);

}  // namespace print
