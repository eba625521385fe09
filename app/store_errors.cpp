/*
 * Turns a store status into a yes or no: success returns true silently, failure shows its message
 * in a stop box and returns false.
 */
#include "app/store_errors.h"

#include "platform/message_box.h"

namespace app {

bool ReportStoreFailure(platform::Window owner, const store::Status& status) {
  if (status.IsOk()) return true;
  platform::MessageBoxSpec spec;
  spec.text = store::StatusMessage(status);
  spec.caption = "Quorvane";
  spec.icon = platform::MbIcon::Stop;
  spec.buttons = platform::MbButtons::Ok;
  platform::MessageBox(owner, spec);
  return false;
}

}  // namespace app
