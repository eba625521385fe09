#include "app/commands.h"

namespace app {

// The dialogs of these commands come with their own windows; until then the
// commands do nothing.
void OpenClients(platform::Window) {}
void OpenInvoices(platform::Window) {}
void OpenReports(platform::Window) {}
void OpenSetup(platform::Window) {}

void UseDataFiles(const std::string&, const std::string&, const std::string&, const std::string&) {}

void ResetProgramState() {}

}  // namespace app
