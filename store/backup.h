// Copies of data files in a folder of their own, made before a change that
// cannot be undone, and on the user's asking.
#pragma once

#include <string>
#include <vector>

#include "store/status.h"

namespace store {

// Makes a whole copy of `files` in a new folder `parent`/`name`-YYYYMMDD-HHMMSS
// (local time; "-2", "-3" ... added when that name is taken) and returns
// its path; empty, with the reason in `status`, when it could not.
//
// The copies are made in a temporary folder in `parent`, each flushed to the
// disk, and the folder is renamed to its dated name only when every copy is
// whole, so a dated folder is always a whole backup; a failure leaves
// nothing behind. `parent` itself is made when missing, but not its
// parents: a missing parent folder is a failure. The new folders get the
// permission bits of `modelFolder` (the data home), each copy those of its
// file. A file that does not exist is left out; two files with one name
// both go in, the second as "NAME.2".
std::string MakeBackup(const std::string& parent, const std::string& name, const std::vector<std::string>& files,
                       const std::string& modelFolder, Status& status);

}  // namespace store
