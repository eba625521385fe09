#include "app/command_support.h"

#include <cstdio>
#include <optional>

#include "app/command_output.h"
#include "app/data_file_setup.h"
#include "app/invoice_argument.h"
#include "platform/profile.h"
#include "services/settings.h"
#include "store/invoices.h"
#include "store/journal.h"
#include "store/record_file.h"

namespace app {

void Say(const std::string& text) { WriteStandardOutput(text + "\n"); }

void Complain(const std::string& text) { std::fputs(("quorvane: " + text + "\n").c_str(), stderr); }

std::optional<CommandBooks> OpenCommandBooks() {
  CommandBooks opened{platform::WindowsDirectory(), {}, {}};
  std::string problem;
  const std::optional<store::Books> books = OpenBooks(opened.home, problem);
  if (!books) {
    Complain(problem);
    return std::nullopt;
  }
  opened.books = *books;
  if (store::JournalExists(opened.books.journalFile)) {
    DataHomeHold hold;
    if (TakeDataHome(opened, hold).empty()) {
      opened.journal = RollBackLeftChange(opened.books.journalFile);
    } else {
      opened.journal = JournalInUse(opened.books.journalFile);
    }
    if (!opened.journal.text.empty()) Complain(opened.journal.text);
  }
  return opened;
}

bool DataFileReadable(const char* what, const std::string& path) {
  const store::RecordFile file = store::RecordFile::Open(path, store::RecordFile::Access::Read);
  if (file.IsOpen()) return true;
  Complain("the " + std::string(what) + " " + path + " cannot be read: " + file.OpenFailure().reason + ".");
  return false;
}

std::string SettingsFile() { return platform::ProfilePath(services::kSettingsFile); }

bool ReadNamedInvoice(const store::Books& books, const std::string& argument, store::InvoiceRecord& invoice) {
  if (!DataFileReadable("invoice file", books.invoiceFile)) return false;
  const InvoiceChoice choice = ChooseInvoice(books, argument);
  if (choice.index < 0) {
    Complain(choice.problem);
    return false;
  }
  store::ReadInvoice(books, choice.index, invoice);
  return true;
}

std::string TakeDataHome(const CommandBooks& opened, DataHomeHold& hold) {
  const std::string& home = opened.home;
  const std::string lockFile = platform::InstanceLockFile(home);
  hold.home = std::make_unique<platform::FileLock>(lockFile);
  switch (hold.home->Result()) {
    case platform::FileLock::Outcome::Held:
      break;
    case platform::FileLock::Outcome::HeldElsewhere:
      // The lock does not tell the window from another command that holds it.
      return "the data home " + home + " is in use by Quorvane or by another repair or import; wait for it to end, or close it.";
    case platform::FileLock::Outcome::NotMade:
      return "the lock file " + lockFile + " cannot be made (is the disk full, or the folder read-only?), so nothing was changed.";
  }
  if (const std::string inUse = LockDataFiles(opened.books, hold.files); !inUse.empty())
    return "the file " + inUse + " is in use by another copy of Quorvane; close it first.";
  return {};
}

bool HoldDataHome(const CommandBooks& opened, DataHomeHold& hold) {
  const std::string problem = TakeDataHome(opened, hold);
  if (!problem.empty()) Complain(problem);
  return problem.empty();
}

}  // namespace app
