#pragma once
// What the main window's commands open, and the program-wide state that
// start-up hands to the rest of the program.
#include <string>

#include "platform/window.h"

namespace app {

void OpenClients(platform::Window main);
void OpenInvoices(platform::Window main);
void OpenReports(platform::Window main);
void OpenSetup(platform::Window main);

// The four data-file paths as read at start-up, kept for the whole run.
void UseDataFiles(const std::string& clients, const std::string& charges, const std::string& invoices,
                  const std::string& standardCharges);

}  // namespace app
