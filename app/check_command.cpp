// quorvane check [--repair]
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/command_support.h"
#include "app/line_commands.h"
#include "platform/profile.h"
#include "services/settings.h"
#include "store/backup.h"
#include "store/integrity.h"
#include "store/records.h"
#include "text/windows_1252.h"

namespace app {
namespace {

// The plural ending is left off for exactly 1: 1 gives "1 record", 0 gives "0 records".
std::string Count(std::int64_t n, const char* one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

void PrintReport(const store::IntegrityReport& report) {
  for (const store::FileSummary& f : report.files) {
    if (!f.readable) {
      // An error, with its reason, on standard error: the file does not
      // open, or a read in it failed.
      if (DataFileReadable("data file", f.path))
        Complain("the data file " + f.path + " cannot be read: " + std::strerror(EIO) + ".");
      continue;
    }
    std::string line = f.path + ": " + Count(f.records, "record") + ", " + std::to_string(f.live) + " live, " +
                       std::to_string(f.deleted) + " deleted";
    if (f.recordsPastEnd > 0)
      line += ", " + std::to_string(f.recordsPastEnd) + " more past the " + std::to_string(store::kMaxRecords) + "th";
    if (f.tailBytes > 0) line += ", and an incomplete record of " + std::to_string(f.tailBytes) + " bytes at the end";
    Say(line);
    for (const store::Finding& finding : report.findings)
      if (finding.file == f.path) Say("  " + text::AnsiToUtf8(finding.text));
  }
}

// Backs up, then repairs; the caller holds the data home.
int Repair(const CommandBooks& opened) {
  store::Status status;
  const std::string folder =
      store::MakeBackup(opened.home + "/backups", "repair", opened.books, SettingsFile(), opened.home, status);
  if (!status.IsOk()) {
    Complain("no backup could be made, so nothing was repaired: " + store::BackupProblem(status));
    return 2;
  }
  Say("Backup: " + folder);
  const store::RepairSummary done = store::RepairDataFiles(opened.books);
  if (!done.status.IsOk()) {
    Complain(store::StatusMessage(done.status));
    return 2;
  }
  Say("Repaired: " + std::to_string(done.invoicesDeleted) + " invoices of no client deleted, " +
      std::to_string(done.chargesDeleted) + " charges of no invoice deleted, " + std::to_string(done.chargesRenumbered) +
      " charges of " + std::to_string(done.invoicesRenumbered) + " invoices renumbered.");
  const store::IntegrityReport after = store::CheckDataFiles(opened.books);
  if (!after.findings.empty()) {
    Say("Still to look at, which a repair does not change:");
    for (const store::Finding& f : after.findings) Say("  " + f.file + ": " + text::AnsiToUtf8(f.text));
    return 1;
  }
  return 0;
}

// Lists the partial folders that stopped backups left in the data home's
// backups folder; their number.
std::size_t ListPartialBackups(const std::string& home) {
  const std::vector<std::string> left = store::LeftPartialBackups(home + "/backups");
  if (left.empty()) return 0;
  Say("Partial backup folders left by a backup that was stopped; the next backup or import removes them:");
  for (const std::string& folder : left) Say("  " + folder);
  return left.size();
}

// A settings file that cannot be read is a finding: the check has looked
// at the default data files, which need not be the books. 1 when it is one.
std::size_t TellUnreadableSettings() {
  const std::string problem = platform::ProfileProblem(services::kSettingsFile);
  if (problem.empty()) return 0;
  Say(SettingsFile() + ": cannot be read: " + problem + "; the default settings and data files were checked.");
  return 1;
}

}  // namespace

int RunCheck(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  bool repair = false;
  parser.Flag("--repair", repair);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks(repair ? BooksUse::Repair : BooksUse::Read);
  if (!opened) return kBooksUnusable;
  // A repair holds the data home from before the check, so that nothing
  // changes between the two.
  DataHomeHold hold;
  if (repair && !HoldDataHome(*opened, hold)) return 2;
  const store::IntegrityReport report = store::CheckDataFiles(opened->books);
  PrintReport(report);
  // A journal rolled back on opening is told with the report; one that
  // stays (in use, or not to be undone) is a problem of its own.
  const JournalNote& journal = opened->journal;
  if (!journal.text.empty()) Say(journal.text);
  const std::size_t problems =
      report.findings.size() + ListPartialBackups(opened->home) + (journal.stays ? 1 : 0) +
                                TellUnreadableSettings();
  if (!report.Readable()) return 2;
  if (!repair) {
    Say(problems == 0 ? "The data files are sound." : "Problems found: " + std::to_string(problems) + ".");
    return problems == 0 ? 0 : 1;
  }
  return Repair(*opened);
}

}  // namespace app
