#include "app/commands.h"

#include "clients/select_client.h"
#include "store/data_files.h"

namespace app {

void OpenClients(platform::Window main) { platform::DialogBox("SELECTCLIENT", main, clients::SELECTCLIENT); }

// The dialogs of these commands come with their own windows; until then the
// commands do nothing.
void OpenInvoices(platform::Window) {}
void OpenReports(platform::Window) {}
void OpenSetup(platform::Window) {}

void UseDataFiles(const std::string& clients, const std::string& charges, const std::string& invoices,
                  const std::string& standardCharges) {
  store::DataFiles& files = store::ProgramDataFiles();
  files.clientFile = clients;
  files.chargeFile = charges;
  files.invoiceFile = invoices;
  files.standardChargesFile = standardCharges;
}

}  // namespace app
