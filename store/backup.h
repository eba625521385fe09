// Copies of data files in a folder of their own, made before a change that
// cannot be undone, and on the user's asking.
#pragma once

#include <string>
#include <vector>

#include "store/status.h"

namespace store {

// A new folder `parent`/`name`-YYYYMMDD-HHMMSS (with "-2", "-3" ... when
// that exists), local time. Empty, with the reason in `status`, when it
// cannot be made.
std::string MakeDatedFolder(const std::string& parent, const std::string& name, Status& status);

// Copies each file into the folder under its own name, byte for byte, and
// flushes every copy and the folder to the disk. A file that does not exist
// is left out. Stops at the first failure.
Status CopyFilesInto(const std::string& folder, const std::vector<std::string>& files);

}  // namespace store
