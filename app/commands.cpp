#include "app/commands.h"

#include "clients/select_client.h"
#include "invoices/select_invoice.h"
#include "store/data_files.h"

namespace app {

void OpenClients(platform::Window main) { platform::DialogBox("SELECTCLIENT", main, clients::SELECTCLIENT); }
void OpenInvoices(platform::Window main) { platform::DialogBox("SELECTINVOICE", main, invoices::SELECTINVOICE); }

// The dialogs of these commands come with their own windows; until then the
// commands do nothing.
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
