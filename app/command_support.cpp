/*
 * Opens the data home for a command and takes the locks for changing it. OpenCommandBooks goes in
 * a fixed order: the home, the settings, the books they name, a journal left behind, and last the
 * data files the command will read; the first thing that fails is told and ends it, except a
 * journal held elsewhere. A command that writes then calls HoldDataHome and keeps the hold for as
 * long as it works. Functions that return false or nothing have already said why, apart from
 * TakeDataHome, which hands the reason back.
 */
#include "app/command_support.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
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

namespace {

struct UseNeeds {
  BooksUse use;
  bool readsSettings;  // settings that cannot be read refuse the command
  bool makesHome;      // a missing data home is made, else refused
};

// Needs one row per BooksUse value: NeedsOf falls back to the first row, Read, which would let a
// writing use go on with default settings.
constexpr UseNeeds kNeeds[] = {
    {BooksUse::Read, false, false},
    {BooksUse::Copy, true, false},
    {BooksUse::Repair, true, false},
    {BooksUse::Change, true, false},
    {BooksUse::Add, true, true},
};

const UseNeeds& NeedsOf(BooksUse use) {
  for (const UseNeeds& needs : kNeeds)
    if (needs.use == use) return needs;
  return kNeeds[0];
}

bool IsMissing(const std::string& path) {
  struct stat st {};
  // Only ENOENT counts as missing; a path that cannot be looked at for another reason, such as a
  // closed parent folder, does not.
  return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// Whether the data home is there to use, made when `make`; said why not.
bool HomeReady(const std::string& home, bool make) {
  if (make) {
    const platform::WindowsDirectoryCheck made = platform::CheckWindowsDirectory();
    if (made.problem.empty()) return true;
    Complain("the folder " + made.path + " cannot hold Quorvane's data: " + made.problem + ".");
    return false;
  }
  // With an error code is_directory gives false on failure instead of throwing, and the message
  // below then tells the two cases apart.
  std::error_code ec;
  if (std::filesystem::is_directory(home, ec)) return true;
  Complain("the data home " + home +
           (IsMissing(home) ? " is not there (Quorvane makes it at its first start, and so does an import)."
                            : " is not a folder."));
  return false;
}

// Settings that cannot be read: a warning, or the refusal of a command
// that writes; false when refused.
bool SettingsUsable(bool mustRead) {
  const std::string problem = platform::ProfileProblem(services::kSettingsFile);
  if (problem.empty()) return true;
  const std::string file = "the settings file " + SettingsFile() + " cannot be read: " + problem;
  if (!mustRead) {
    Complain(file + "; going on with the default settings.");
    return true;
  }
  Complain(file + ". Without it the data files it names are not known, so nothing was done; mend it or move it away.");
  return false;
}

// Finds the name by comparing pointers to members, so a caller can list
// `&store::Books::invoiceFile` and the complaint still names the file in words.
const char* NameOf(std::string store::Books::*member) {
  for (const store::DataFileName& file : store::kDataFileNames)
    if (file.member == member) return file.name;
  return "data file";
}

}  // namespace

std::optional<CommandBooks> OpenCommandBooks(BooksUse use, std::initializer_list<std::string store::Books::*> reads) {
  const UseNeeds& needs = NeedsOf(use);
  CommandBooks opened{platform::WindowsDirectory(), {}, {}};
  // The home comes first and || stops there, so a missing home is not followed by a complaint
  // about its settings.
  if (!HomeReady(opened.home, needs.makesHome) || !SettingsUsable(needs.readsSettings)) return std::nullopt;
  std::string problem;
  const std::optional<store::Books> books = OpenBooks(opened.home, problem);
  if (!books) {
    Complain(problem);
    return std::nullopt;
  }
  opened.books = *books;
  if (store::JournalPending(opened.books.journalFile)) {
    // The hold lives in this block alone: its locks are gone before the command calls HoldDataHome
    // for itself. When it cannot be taken, TakeDataHome's reason is dropped for the journal's own
    // note and the command goes on.
    DataHomeHold hold;
    if (TakeDataHome(opened, hold).empty()) {
      opened.journal = RollBackLeftChange(opened.books.journalFile);
    } else {
      opened.journal = JournalInUse(opened.books.journalFile);
    }
    if (!opened.journal.text.empty()) Complain(opened.journal.text);
  }
  // After the rollback, so the files are tried in the state the command will read. With an empty
  // list nothing is tried here.
  for (std::string store::Books::*member : reads)
    if (!DataFileReadable(NameOf(member), opened.books.*member)) return std::nullopt;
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
  // Tried before the search, so an unreadable file is told as such and not as an invoice that was
  // not found.
  if (!DataFileReadable("invoice file", books.invoiceFile)) return false;
  const InvoiceChoice choice = ChooseInvoice(books, argument);
  if (choice.index < 0) {
    Complain(choice.problem);
    return false;
  }
  store::ReadInvoice(books, choice.index, invoice);
  return true;
}

// Takes the home's lock first, then those of the data files. If a data file is in use, `hold`
// still has the home's lock, and keeps it until the caller lets `hold` go.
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
