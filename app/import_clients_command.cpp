// quorvane import-clients [--strict] [--dry-run] FILE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_support.h"
#include "app/data_file_setup.h"
#include "app/line_commands.h"
#include "exchange/client_import.h"
#include "exchange/text_input.h"
#include "store/backup.h"
#include "store/books.h"
#include "store/client_additions.h"

namespace app {
namespace {

// "-" as FILE: the clients come on standard input.
constexpr std::string_view kStandardInputName = "-";
constexpr ValueKind kInputFileValue{"a file name (or - for standard input)"};
// Status 1 means that the input was refused or some clients were left out; 2 means that the data
// files, their hold or their backup failed.
constexpr int kRefused = 1;
constexpr int kFilesUnusable = 2;

// The file opened for reading, or standard input for "-"; -1 after saying why.
int OpenInput(const std::string& file) {
  // Standard input is handed on as it is, already open, which is why InputFile must not close it.
  if (file == kStandardInputName) return STDIN_FILENO;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  // fstat runs only when the open succeeded, so errno belongs to whichever call failed, and the
  // message is built before close can change it.
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    Complain("the file " + file + " cannot be read: " + std::strerror(errno) + ".");
    if (fd >= 0) ::close(fd);
    return -1;
  }
  // Opening a folder for reading succeeds on POSIX systems and would fail only at the first read,
  // so it is turned away here.
  if (S_ISDIR(st.st_mode)) {
    Complain("the file " + file + " cannot be read: it is a folder.");
    ::close(fd);
    return -1;
  }
  return fd;
}

// Keeps the descriptor open for as long as the source reads from it. It must outlive the TextInput
// and the reader that are built on that source.
struct InputFile {
  explicit InputFile(int descriptor) : fd(descriptor), source(descriptor) {}
  ~InputFile() {
    // Descriptor 0 is the process's own standard input and stays open; a file opened by OpenInput
    // is closed here.
    if (fd > STDIN_FILENO) ::close(fd);
  }
  int fd;
  exchange::FileSource source;
};

std::string RoomMessage(const std::string& clientFile, std::int32_t room) {
  return "the client file " + clientFile + " has room for " + std::to_string(room) +
         " more clients (a data file addresses " + std::to_string(store::kMaxRecords) +
         " records), and the import adds more; nothing was imported.";
}

}  // namespace

// Reads and judges the whole input before it writes anything: the planner gathers the additions,
// the checks after the reading may refuse them, and only then come the data files, the backup and
// the change itself. Keep that order, as the messages that say nothing was imported depend on it.
int RunImportClients(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  std::string file;
  bool strict = false, dryRun = false;
  parser.Flag("--strict", strict);
  parser.Flag("--dry-run", dryRun);
  parser.Operand("FILE", file, Need::Required, kInputFileValue);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  // A dry run only reads the books: it makes no data home.
  const std::optional<CommandBooks> opened = OpenCommandBooks(dryRun ? BooksUse::Read : BooksUse::Add);
  if (!opened) return kBooksUnusable;
  const std::string& home = opened->home;
  const std::string name = file == kStandardInputName ? "standard input" : file;

  const int fd = OpenInput(file);
  if (fd < 0) return kRefused;
  InputFile input(fd);
  // A dry run changes nothing, so it holds nothing either.
  DataHomeHold hold;
  // The hold is declared outside this test so that it lasts until the function returns, covering
  // the planning, the backup and the writing alike.
  if (!dryRun && !HoldDataHome(*opened, hold)) return kFilesUnusable;
  // Built after the hold is taken, so that what it finds in the client file is still true when the
  // change is applied.
  store::ClientAdditionPlanner planner(opened->books);
  if (!planner.FileStatus().IsOk()) {
    Complain(store::StatusMessage(planner.FileStatus()) + " Nothing was imported.");
    return kFilesUnusable;
  }

  exchange::TextInput text(input.source);
  exchange::ClientFileReader reader(file, text);
  exchange::ImportWatch watch;
  // A dry run tells the fate of each client as it is read; a real run reports only those left out,
  // with the input's name in front.
  if (dryRun) {
    watch.leftOut = [](const std::string& why) { Say(why + " Would be left out."); };
    watch.taken = [](const std::string& place, store::ClientAdditionPlanner::Verdict verdict) {
      Say(place + (verdict == store::ClientAdditionPlanner::Verdict::Added ? ": would be added."
                                                                          : ": would be skipped, already there."));
    };
    watch.fitted = [](const std::string& change) { Say(change + "."); };
  } else {
    watch.leftOut = [&](const std::string& why) { Complain(name + ": " + why); };
  }
  const exchange::ImportTally tally = exchange::ReadClientsInto(reader, planner, watch);
  // Checked before the tally is used: after a failed read the tally covers only part of the input
  // and could pass for a shorter, complete file.
  if (input.source.Failed()) {
    Complain((file == kStandardInputName ? "standard input could not be read: " : "the file " + name + " cannot be read: ") +
             std::string(std::strerror(input.source.Error())) + "; nothing was imported.");
    return kRefused;
  }
  if (!tally.refusal.empty()) {
    Complain(name + ": " + tally.refusal);
    Complain("nothing was imported.");
    return kRefused;
  }
  if (tally.noRoom) {
    Complain(RoomMessage(opened->books.clientFile, planner.Room()));
    return kRefused;
  }
  // Nothing has been written yet, so a strict run can still give up everything for the sake of one
  // client left out.
  if (strict && tally.leftOut > 0) {
    Complain("nothing was imported (--strict: every client or none).");
    return kRefused;
  }
  // Clients left out make the status 1 even when the others go in: with 8 added and 2 left out,
  // the 8 are written and the command still returns 1.
  const int status = tally.leftOut > 0 ? kRefused : 0;
  if (dryRun) {
    for (const std::string& line : exchange::ImportSummary(tally, true)) Say(line);
    return status;
  }
  // When every client was skipped or left out there is nothing to write, so no backup is made and
  // only the summary follows.
  if (tally.added > 0) {
    // A data home that the program has not yet set up gets its data files
    // as start-up makes them.
    if (const std::string problem = ResolveDataFiles(home); !problem.empty()) {
      Complain(problem + " Nothing was imported.");
      return kFilesUnusable;
    }
    store::ChangeSet changes;
    if (const store::Status planned = planner.Plan(changes); !planned.IsOk()) {
      Complain(store::StatusMessage(planned) + " Nothing was imported.");
      return kFilesUnusable;
    }
    store::Status backedUp;
    // The backup comes after the planning and before Apply, so it holds the files as they were,
    // and its folder can be named if Apply fails.
    const std::string folder =
        store::MakeBackup(home + "/backups", "import", opened->books, SettingsFile(), home, backedUp);
    if (!backedUp.IsOk()) {
      Complain("no backup could be made, so nothing was imported: " + store::BackupProblem(backedUp));
      return kFilesUnusable;
    }
    if (const store::Status applied = changes.Apply(opened->books); !applied.IsOk()) {
      Complain(store::StatusMessage(applied) + " The data files as they were are in " + folder + ".");
      return kFilesUnusable;
    }
  }
  for (const std::string& line : exchange::ImportSummary(tally, false)) Say(line);
  return status;
}

}  // namespace app
