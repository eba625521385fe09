/*
 * An Ok status returns before any box is shown, so callers can pass each status through unchecked.
 */
#include "services/store_errors.h"

#include "services/message_boxes.h"

namespace services {

bool ReportStoreFailure(platform::Window owner, const store::Status& status) {
  if (status.IsOk()) return true;
  Tell(owner, store::StatusMessage(status));
  return false;
}

}  // namespace services
