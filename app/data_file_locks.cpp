#include "app/data_file_locks.h"

#include <algorithm>

#include "app/data_file_setup.h"

namespace app {

std::string LockDataFiles(const store::Books& books, DataFileLocks& locks) {
  std::vector<std::string> lockFiles;
  for (const services::Setting key : kDataFileKeys) {
    const std::string& file = books.*BooksMember(key);
    const std::string lockFile = platform::DataFileLockFile(file);
    // Two keys may name one file; this run then holds its lock once.
    if (std::find(lockFiles.begin(), lockFiles.end(), lockFile) != lockFiles.end()) continue;
    lockFiles.push_back(lockFile);
    locks.push_back(std::make_unique<platform::FileLock>(lockFile));
    if (locks.back()->Result() == platform::FileLock::Outcome::HeldElsewhere) return file;
  }
  return {};
}

}  // namespace app
