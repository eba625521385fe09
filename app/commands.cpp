/*
 * Opens the program's dialogs, handing each one the main window, a template name and the dialog
 * procedure of the module that owns it. Nothing is returned to the caller.
 */
#include "app/commands.h"

#include "clients/select_client.h"
#include "invoices/select_invoice.h"
#include "reports/date_dialog.h"
#include "reports/report.h"
#include "services/program_state.h"
#include "setup/settings_dialog.h"

namespace app {

void OpenClients(platform::Window main) { platform::DialogBox("SELECTCLIENT", main, clients::SELECTCLIENT); }
void OpenInvoices(platform::Window main) { platform::DialogBox("SELECTINVOICE", main, invoices::SELECTINVOICE); }
void OpenSetup(platform::Window main) { platform::DialogBox("NAMEDIALOG", main, setup::COMPANYNAME); }

// The report follows its date dialog only when both dates were given.
void OpenReports(platform::Window main) {
  // DialogBox's result is not looked at here: the two shared strings in services decide whether
  // the report opens, so this dialog must run before they are tested.
  platform::DialogBox("DATE", main, reports::DATE);
  if (!services::RangeFrom.empty() && !services::RangeTo.empty())
    platform::DialogBox("REPORT", main, reports::REPORT);
}

}  // namespace app
