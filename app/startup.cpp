#include "app/startup.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/data_file_setup.h"
#include "app/main_window.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/profile.h"

namespace app {
namespace {

using DataFileLocks = std::vector<std::unique_ptr<platform::FileLock>>;

void ShowStop(const std::string& text) {
  platform::MessageBoxRequest request;
  request.text = text;
  request.caption = "Quorvane";
  request.icon = platform::MbIcon::Stop;
  platform::MessageBox(platform::Window(), request);
}

// Takes the lock of each data file for the run. Returns the first data file
// that another copy holds, or empty. A lock that cannot be made at all (a
// folder where nothing can be created) does not stop the run: the store
// reports what it then cannot write.
std::string LockDataFiles(const std::string& windowsDirectory, DataFileLocks& locks) {
  std::vector<std::string> lockFiles;
  for (const services::Setting key : kDataFileKeys) {
    const std::string file = DataFileInUse(key, windowsDirectory);
    const std::string lockFile = platform::DataFileLockFile(file);
    // Two keys may name one file; this run then holds its lock once.
    if (std::find(lockFiles.begin(), lockFiles.end(), lockFile) != lockFiles.end()) continue;
    lockFiles.push_back(lockFile);
    locks.push_back(std::make_unique<platform::FileLock>(lockFile));
    if (locks.back()->Result() == platform::FileLock::Outcome::HeldElsewhere) return file;
  }
  return {};
}

}  // namespace

int RunQuorvane() {
  const platform::WindowsDirectoryCheck home = platform::CheckWindowsDirectory();
  if (!home.problem.empty()) {
    ShowStop("The folder " + home.path + " cannot hold Quorvane's data.\n\n" + home.problem + ".");
    return 1;
  }
  // A second copy in the same data home ends at once, without a window or a word.
  platform::InstanceLock lock(home.path);
  if (!lock.Acquired()) return 0;
  DataFileLocks dataFileLocks;
  if (const std::string inUse = LockDataFiles(home.path, dataFileLocks); !inUse.empty()) {
    ShowStop("The file " + inUse + " is in use by another copy of Quorvane.");
    return 1;
  }
  platform::Window main = CreateMainWindow();
  platform::ShowWindow(main);
  return platform::RunMessageLoop();
}

}  // namespace app
