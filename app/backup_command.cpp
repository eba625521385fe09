// quorvane backup [DIR]
#include <optional>
#include <string>

#include "app/command_output.h"
#include "app/command_support.h"
#include "app/line_commands.h"
#include "app/usage_messages.h"
#include "store/backup.h"

namespace app {
namespace {

// A backup is a folder of files: standard output cannot be one.
std::string BackupFolderProblem(std::string_view name, const std::string& folder) {
  return folder == "-" ? UsageText(Usage::NoBackupFolder, name, folder) : std::string();
}

constexpr ValueKind kBackupFolder{"a folder name", BackupFolderProblem};

}  // namespace

// Parses first, then opens the books, settles the parent folder, checks that it may be written to
// and only then makes the backup. On success it prints the new folder's path and returns 0.
int RunBackup(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  std::string parent;
  parser.Operand("DIR", parent, Need::Optional, kBackupFolder);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Copy);
  if (!opened) return kBooksUnusable;
  const std::string& home = opened->home;
  // The default depends on the data home, which is known only once the books are open.
  if (parent.empty()) parent = home + "/backups";
  if (!MayWriteOutput(*opened, parent)) return 1;
  store::Status status;
  const std::string folder = store::MakeBackup(parent, "backup", opened->books, SettingsFile(), home, status);
  // The folder name is used only after the status is found good; a failure is told and ends with
  // 1.
  if (!status.IsOk()) {
    Complain("no backup was made: " + store::BackupProblem(status));
    return 1;
  }
  Say(folder);
  return 0;
}

}  // namespace app
