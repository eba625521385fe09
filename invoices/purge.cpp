#include "invoices/purge.h"

#include <vector>

#include "platform/profile.h"
#include "platform/desktop.h"
#include "reports/invoice_selection.h"
#include "services/owner_window.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "services/settings.h"
#include "store/backup.h"
#include "store/books.h"
#include "store/invoices.h"
#include "text/text_format.h"

namespace invoices {
namespace {

constexpr std::size_t kMostPurged = 400;

// Copies the data files into backups/purge-YYYYMMDD-HHMMSS in the data
// home; says why when it could not, and then nothing may be deleted.
std::string BackUp() {
  store::Status status;
  const std::string home = platform::WindowsDirectory();
  store::MakeBackup(home + "/backups", "purge", services::WindowBooks, platform::ProfilePath(services::kSettingsFile), home,
                    status);
  if (status.IsOk()) return {};
  return "No invoice was purged: the data files could not be copied to a backup folder first.\n\n" +
         store::BackupProblem(status);
}

// Deletes the listed invoices with their lines, all or nothing: one change,
// so that a failure, a full disk or a stop leaves every invoice there.
std::string DeleteAll(const std::vector<std::int16_t>& indexes) {
  const store::Status deleted = store::DeleteInvoices(services::WindowBooks, indexes);
  if (deleted.IsOk()) return {};
  return text::Format("No invoice was purged: the %i invoices could not be deleted.\n\n", indexes.size()) +
         store::StatusMessage(deleted);
}

}  // namespace

void PurgeInvoices(platform::Window caller, std::string_view from, std::string_view to) {
  const auto selected = reports::SelectInvoices(services::WindowBooks, reports::InvoiceSelection::Of(from, to, services::PaidFilter),
                                                kMostPurged);
  if (!selected) return;
  const platform::Window main = services::MainWindowOf(caller);
  if (!services::AskYesNo(main, text::Format("Ready to delete %i invoices.\nAre you sure?", selected->size()),
                          platform::MbIcon::Stop, services::DefaultAnswer::No, "Purge Confirm"))
    return;
  if (selected->empty()) return;
  std::vector<std::int16_t> indexes;
  for (const store::InvoiceSummary& invoice : *selected) indexes.push_back(invoice.Index);
  platform::SetCursor(platform::CursorShape::Hourglass);
  std::string failure = BackUp();
  if (failure.empty()) failure = DeleteAll(indexes);
  platform::SetCursor(platform::CursorShape::Arrow);
  if (!failure.empty()) services::Tell(main, failure);
}

}  // namespace invoices
