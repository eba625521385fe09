#include "services/store_errors.h"

#include "platform/message_box.h"

namespace services {

bool ReportStoreFailure(platform::Window owner, const store::Status& status) {
  if (status.IsOk()) return true;
  platform::MessageBoxRequest request;
  request.text = store::StatusMessage(status);
  request.caption = "Quorvane";
  request.icon = platform::MbIcon::Stop;
  request.buttons = platform::MbButtons::Ok;
  platform::MessageBox(owner, request);
  return false;
}

}  // namespace services
