#pragma once
// The locks a run holds on its data home and on each data file, so that two
// copies of the program, or a repair and the program, never write the same
// data files together.
#include <memory>
#include <string>
#include <vector>

#include "platform/instance_lock.h"
#include "store/books.h"

namespace app {

using DataFileLocks = std::vector<std::unique_ptr<platform::FileLock>>;

// Takes the lock of each data file for as long as `locks` lives. Returns the
// first data file that another copy holds, or empty. A lock that cannot be
// made at all (a folder where nothing can be created) does not stop the run:
// the store reports what it then cannot write.
std::string LockDataFiles(const store::Books& books, DataFileLocks& locks);

}  // namespace app
