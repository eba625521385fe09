// quorvane import-clients FILE
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_support.h"
#include "app/data_file_setup.h"
#include "app/line_commands.h"
#include "exchange/client_record_texts.h"
#include "exchange/client_csv.h"
#include "exchange/client_vcard.h"
#include "exchange/vcard_lines.h"
#include "store/backup.h"
#include "store/client_additions.h"
#include "store/books.h"

namespace app {
namespace {

// "-" as FILE: the clients come on standard input.
constexpr std::string_view kStandardInputName = "-";
constexpr ValueKind kInputFileValue{"a file name (or - for standard input)"};
constexpr int kRefused = 1;
constexpr int kFilesUnusable = 2;
// Problems told one by one; the rest are counted.
constexpr std::size_t kProblemsTold = 20;

// The whole file, or standard input for "-"; false after saying why.
bool ReadInput(const std::string& file, std::string& text) {
  if (file == kStandardInputName) {
    errno = 0;
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (!std::cin.bad()) return true;
    Complain(std::string("standard input could not be read: ") + std::strerror(errno ? errno : EIO) + ".");
    return false;
  }
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) {
    Complain("the file " + file + " cannot be read: " + std::strerror(errno) + ".");
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    Complain("the file " + file + " cannot be read: it is a folder.");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    Complain("the file " + file + " cannot be read: " + std::strerror(errno) + ".");
    return false;
  }
  text = std::move(bytes).str();
  return true;
}

void TellProblems(const std::string& file, const std::vector<std::string>& problems) {
  for (std::size_t i = 0; i < problems.size() && i < kProblemsTold; ++i) Complain(file + ": " + problems[i]);
  if (problems.size() > kProblemsTold) Complain(file + ": and " + std::to_string(problems.size() - kProblemsTold) + " more.");
  Complain("nothing was imported.");
}

// The clients of the file as records; empty, after saying why, when any of
// them cannot be taken.
bool ClientsOfFile(const std::string& file, const std::string& text, std::vector<store::ClientRecord>& clients) {
  const std::string name = file == kStandardInputName ? "standard input" : file;
  exchange::ClientsRead read =
      exchange::LooksLikeVcards(file, text) ? exchange::ReadClientsVcard(text) : exchange::ReadClientsCsv(text);
  for (std::size_t i = 0; i < read.clients.size(); ++i) {
    store::ClientRecord client;
    if (exchange::ClientOfTexts(read.clients[i], read.places[i], client, read.problems)) clients.push_back(client);
  }
  if (read.problems.empty()) return true;
  TellProblems(name, read.problems);
  return false;
}

}  // namespace

int RunImportClients(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  std::string file;
  parser.Operand("FILE", file, Need::Required, kInputFileValue);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Add);
  if (!opened) return kBooksUnusable;
  const std::string& home = opened->home;
  std::string text;
  if (!ReadInput(file, text)) return kRefused;
  std::vector<store::ClientRecord> clients;
  if (!ClientsOfFile(file, text, clients)) return kRefused;

  DataHomeHold hold;
  if (!HoldDataHome(*opened, hold)) return kFilesUnusable;
  // A data home that the program has not yet set up gets its data files as
  // start-up makes them.
  if (const std::string problem = ResolveDataFiles(home); !problem.empty()) {
    Complain(problem + " Nothing was imported.");
    return kFilesUnusable;
  }
  store::ClientAdditions plan = store::PlanClientAdditions(opened->books, clients);
  if (plan.status.code == store::StatusCode::Full) {
    Complain("the client file " + plan.status.file + " has room for " + std::to_string(plan.room) +
             " more clients (a data file addresses " + std::to_string(store::kMaxRecords) + " records), and the import adds " +
             std::to_string(plan.added) + "; nothing was imported.");
    return kRefused;
  }
  if (!plan.status.IsOk()) {
    Complain(store::StatusMessage(plan.status) + " Nothing was imported.");
    return kFilesUnusable;
  }
  if (plan.added > 0) {
    store::Status status;
    const std::string folder = store::MakeBackup(home + "/backups", "import", opened->books, SettingsFile(), home, status);
    if (!status.IsOk()) {
      Complain("no backup could be made, so nothing was imported: " + store::BackupProblem(status));
      return kFilesUnusable;
    }
    if (const store::Status applied = plan.changes.Apply(opened->books); !applied.IsOk()) {
      Complain(store::StatusMessage(applied) + " The data files as they were are in " + folder + ".");
      return kFilesUnusable;
    }
  }
  Say("Added " + std::to_string(plan.added) + " clients, skipped " + std::to_string(plan.skipped) + " already there.");
  return 0;
}

}  // namespace app
