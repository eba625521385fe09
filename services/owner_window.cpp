/*
 * Climbs the parent links; a window without a parent comes back itself.
 */
#include "services/owner_window.h"

namespace services {

platform::Window MainWindowOf(platform::Window window) {
  while (window.Parent()) window = window.Parent();
  return window;
}

}  // namespace services
