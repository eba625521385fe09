#pragma once
// What the main window's commands open.
#include "platform/window.h"

namespace app {

void OpenClients(platform::Window main);
void OpenInvoices(platform::Window main);
void OpenReports(platform::Window main);
void OpenSetup(platform::Window main);

}  // namespace app
