/*
 * Turns files dropped on a window into new client records, one file at a time. A file must pass a
 * chain of checks, and the first that fails tells the user why and ends that file alone. What
 * passes is gathered in a planner, summed up in a yes/no question, and written to the store after
 * Yes and a successful backup. Reading and writing are therefore separate steps, with the planner
 * carrying the additions from one to the other.
 */
#include "clients/client_drop.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "exchange/client_import.h"
#include "exchange/text_input.h"
#include "platform/desktop.h"
#include "platform/profile.h"
#include "services/message_boxes.h"
#include "services/program_state.h"
#include "services/settings.h"
#include "services/store_errors.h"
#include "store/backup.h"
#include "store/change_set.h"
#include "store/client_additions.h"
#include "text/windows_1252.h"

namespace clients {
namespace {

// Clients left out told in the question; the rest are counted.
constexpr std::size_t kLeftOutTold = 10;

// A message box shows Windows-1252: a character it has no byte for as '?'.
std::string Shown(std::string_view utf8) {
  // If the conversion yields no value, the UTF-8 bytes are shown unchanged, so a message never
  // loses its text.
  return text::Utf8ToWindows1252(utf8, text::UnheldCharacters::kAsQuestionMarks).value_or(std::string(utf8));
}

bool IsClientFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The cast to unsigned char matters because std::tolower is undefined for negative char values.
  // "Clients.CSV" gives ".csv" and is accepted.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".csv" || extension == ".vcf";
}

// Copies the data files into backups/import-YYYYMMDD-HHMMSS in the data
// home, as the command does; why not, or empty.
std::string BackUp() {
  store::Status status;
  const std::string home = platform::WindowsDirectory();
  store::MakeBackup(home + "/backups", "import", services::WindowBooks, platform::ProfilePath(services::kSettingsFile),
                    home, status);
  if (status.IsOk()) return {};
  return "No client was imported: the data files could not be copied to a backup folder first.\n\n" +
         store::BackupProblem(status);
}

// One file: read, asked about, and imported on Yes.
bool ImportFile(platform::Window d, const std::string& path) {
  const std::string name = Shown(std::filesystem::path(path).filename().string());
  if (!IsClientFile(path)) {
    services::Tell(d, name + " is no .csv table or .vcf file of clients, so it was not imported.",
                   platform::MbIcon::Exclamation);
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    services::Tell(d, name + " cannot be read: " + std::strerror(errno) + ".");
    return false;
  }
  platform::SetCursor(platform::CursorShape::Hourglass);
  store::ClientAdditionPlanner planner(services::WindowBooks);
  exchange::FileSource source(fd);
  exchange::TextInput input(source);
  exchange::ClientFileReader reader(path, input);
  std::vector<std::string> leftOut;
  std::size_t untold = 0;
  exchange::ImportWatch watch;
  watch.leftOut = [&](const std::string& why) {
    // With 13 clients left out, ten reasons are kept and untold ends at 3, which the question
    // shows as "and 3 more."
    if (leftOut.size() < kLeftOutTold) leftOut.push_back(why);
    else ++untold;
  };
  // A planner that already has a bad status is not fed; the empty tally only fills the place until
  // that status is reported below.
  const exchange::ImportTally tally =
      planner.FileStatus().IsOk() ? exchange::ReadClientsInto(reader, planner, watch) : exchange::ImportTally{};
  ::close(fd);
  platform::SetCursor(platform::CursorShape::Arrow);
  if (!services::ReportStoreFailure(d, planner.FileStatus())) return false;
  // Checked before the tally is used, since a read that broke off could otherwise pass for a
  // shorter but complete file.
  if (source.Failed()) {
    services::Tell(d, name + " cannot be read: " + std::strerror(source.Error()) + ".");
    return false;
  }
  if (!tally.refusal.empty()) {
    services::Tell(d, name + " holds no clients that can be imported: " + Shown(tally.refusal));
    return false;
  }
  if (tally.noRoom) {
    services::Tell(d, "The client file has room for " + std::to_string(planner.Room()) + " more clients, and " + name +
                          " holds more; nothing was imported.");
    return false;
  }
  std::string summary;
  for (const std::string& line : exchange::ImportSummary(tally, true)) summary += "\n" + Shown(line);
  if (!leftOut.empty()) summary += "\n\nLeft out:";
  for (const std::string& why : leftOut) summary += "\n" + Shown(why);
  if (untold > 0) summary += "\nand " + std::to_string(untold) + " more.";
  if (tally.added == 0) {
    services::Tell(d, name + " holds no new clients." + summary, platform::MbIcon::Information);
    return false;
  }
  if (!services::AskYesNo(d, "Import " + exchange::ClientCount(tally.added) + " from " + name + "?\n" + summary,
                          platform::MbIcon::Question, services::DefaultAnswer::Yes))
    return false;
  platform::SetCursor(platform::CursorShape::Hourglass);
  // The backup comes after Yes and before any change. A non-empty text here skips the plan and the
  // write, so no import happens without a copy to go back to.
  std::string failure = BackUp();
  store::Status done = store::Status::Success();
  if (failure.empty()) {
    store::ChangeSet changes;
    done = planner.Plan(changes);
    // Planning only fills the change set; the store is changed by Apply, which runs only if the
    // plan succeeded.
    if (done.IsOk()) done = changes.Apply(services::WindowBooks);
  }
  platform::SetCursor(platform::CursorShape::Arrow);
  if (!failure.empty()) {
    services::Tell(d, failure);
    return false;
  }
  return services::ReportStoreFailure(d, done);
}

}  // namespace

bool ImportDroppedFiles(platform::Window dialog, const std::vector<std::string>& files) {
  bool added = false;
  // ImportFile stands left of || so that it runs for each file; the other way round, the first
  // success would skip the rest.
  for (const std::string& file : files) added = ImportFile(dialog, file) || added;
  return added;
}

}  // namespace clients
