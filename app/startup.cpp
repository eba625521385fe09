#include "app/startup.h"

#include "app/main_window.h"
#include "platform/instance_lock.h"
#include "platform/profile.h"

namespace app {

int RunQuorvane() {
  // A second copy ends at once, without a window or a word.
  platform::InstanceLock lock(platform::WindowsDirectory());
  if (!lock.Acquired()) return 0;
  platform::Window main = CreateMainWindow();
  platform::ShowWindow(main);
  return platform::RunMessageLoop();
}

}  // namespace app
