/*
 * Gives the commands their common ground: message lines, the store's file paths, and the locks for
 * changing data. UseDataFilesOfHome comes first, since it fills the store's shared DataFiles,
 * which DataFilePaths reads back. A command that changes data then passes the returned home to
 * HoldDataHome and keeps the hold alive until its work is done. Functions that can fail write the
 * reason themselves, so callers just return a status.
 */
#include "app/command_support.h"

#include <cstdio>
#include <optional>

#include "app/data_file_setup.h"
#include "app/invoice_argument.h"
#include "platform/profile.h"
#include "services/settings.h"
#include "store/data_files.h"
#include "store/invoices.h"

namespace app {

void Say(const std::string& text) { std::fputs((text + "\n").c_str(), stdout); }

void Complain(const std::string& text) { std::fputs(("quorvane: " + text + "\n").c_str(), stderr); }

std::string UseDataFilesOfHome() {
  const std::string home = platform::WindowsDirectory();
  // Clashing settings are refused before the store's paths are touched, and the empty result tells
  // the caller to stop.
  if (const std::optional<DataFileClash> clash = FindDataFileClash(home)) {
    Complain(DataFileClashMessage(*clash));
    return {};
  }
  store::DataFiles& files = store::ProgramDataFiles();
  files.clientFile = DataFileInUse(services::Setting::ClientFile, home);
  files.invoiceFile = DataFileInUse(services::Setting::InvoiceFile, home);
  files.chargeFile = DataFileInUse(services::Setting::ChargeFile, home);
  files.standardChargesFile = DataFileInUse(services::Setting::StandardChargesFile, home);
  return home;
}

bool ReadNamedInvoice(const std::string& argument, store::InvoiceRecord& invoice) {
  const InvoiceChoice choice = ChooseInvoice(argument);
  // A negative index means that no single invoice was chosen, and `problem` then says why;
  // `invoice` is left untouched.
  if (choice.index < 0) {
    Complain(choice.problem);
    return false;
  }
  store::ReadInvoice(choice.index, invoice);
  return true;
}

std::vector<std::string> DataFilePaths() {
  const store::DataFiles& f = store::ProgramDataFiles();
  return {f.clientFile, f.invoiceFile, f.chargeFile, f.standardChargesFile};
}

// The lock on the home is taken first, then those of the data files. On failure, locks already
// taken stay in `hold` and go when the caller drops it.
bool HoldDataHome(const std::string& home, DataHomeHold& hold) {
  const std::string lockFile = platform::InstanceLockFile(home);
  hold.home = std::make_unique<platform::FileLock>(lockFile);
  switch (hold.home->Result()) {
    case platform::FileLock::Outcome::Held:
      break;
    case platform::FileLock::Outcome::HeldElsewhere:
      // The lock does not tell the window from another command that holds it.
      Complain("the data home " + home + " is in use by Quorvane or by another repair or import; wait for it to end, or close it.");
      return false;
    // Without the home's lock nothing would keep a second command out, so this refuses. It is
    // stricter than LockDataFiles, which goes on when a data file's lock cannot be made.
    case platform::FileLock::Outcome::NotMade:
      Complain("the lock file " + lockFile + " cannot be made (is the disk full, or the folder read-only?), so nothing was changed.");
      return false;
  }
  // The files need locks of their own because the settings may place them outside this home, where
  // a copy of the program with another home can use them too.
  if (const std::string inUse = LockDataFiles(home, hold.files); !inUse.empty()) {
    Complain("the file " + inUse + " is in use by another copy of Quorvane; close it first.");
    return false;
  }
  return true;
}

}  // namespace app
