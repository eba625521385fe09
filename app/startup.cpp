#include "app/startup.h"

#include <string>

#include "app/main_window.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/profile.h"

namespace app {
namespace {

void ShowStop(const std::string& text) {
  platform::MessageBoxRequest request;
  request.text = text;
  request.caption = "Quorvane";
  request.icon = platform::MbIcon::Stop;
  platform::MessageBox(platform::Window(), request);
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
  platform::Window main = CreateMainWindow();
  platform::ShowWindow(main);
  return platform::RunMessageLoop();
}

}  // namespace app
