#include "app/startup.h"

#include <optional>
#include <string>

#include "app/data_file_locks.h"
#include "app/data_file_setup.h"
#include "app/main_window.h"
#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "services/message_boxes.h"

namespace app {
int RunQuorvane() {
  const platform::WindowsDirectoryCheck home = platform::CheckWindowsDirectory();
  if (!home.problem.empty()) {
    services::Tell(platform::Window(), "The folder " + home.path + " cannot hold Quorvane's data.\n\n" + home.problem + ".");
    return 1;
  }
  if (const std::optional<DataFileClash> clash = FindDataFileClash(home.path)) {
    services::Tell(platform::Window(), DataFileClashMessage(*clash));
    return 1;
  }
  // A second copy in the same data home ends at once, without a window or a word.
  platform::InstanceLock lock(home.path);
  if (!lock.Acquired()) return 0;
  DataFileLocks dataFileLocks;
  if (const std::string inUse = LockDataFiles(home.path, dataFileLocks); !inUse.empty()) {
    services::Tell(platform::Window(), "The file " + inUse + " is in use by another copy of Quorvane.");
    return 1;
  }
  platform::Window main = CreateMainWindow();
  platform::ShowWindow(main);
  return platform::RunMessageLoop();
}

}  // namespace app
