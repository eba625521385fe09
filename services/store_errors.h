#pragma once
// Telling the user that a change did not reach a data file.
#include "platform/window.h"
#include "store/status.h"

namespace services {

// Shows one stop-icon message box captioned "Quorvane" naming the file and
// the system's reason (or that the file is full); returns whether the
// status was Ok, so that callers can write `if (!ReportStoreFailure(...))`.
bool ReportStoreFailure(platform::Window owner, const store::Status& status);

}  // namespace services
