#include "app/data_file_setup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "app/journal_recovery.h"
#include "platform/profile.h"
#include "store/same_file.h"

namespace app {
namespace {

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The path taken against the Windows directory when relative, with its dots
// resolved.
std::string Expanded(const std::string& path, const std::string& windowsDirectory) {
  const std::filesystem::path p = IsAbsolute(path) ? std::filesystem::path(path)
                                                   : std::filesystem::path(windowsDirectory) / path;
  return p.lexically_normal().string();
}

// A path is read back into a buffer of fixed size: one that would not fit
// is not recorded, or the next start would look for a file cut short. A
// key that holds the path already is left as it is, so that a start that
// changes nothing writes nothing.
void Record(services::Setting key, const std::string& path) {
  if (path.size() >= services::InfoOf(key).bufferSize) return;
  if (platform::GetPrivateProfileString(services::kSettingsSection, services::InfoOf(key).key, "\n", 2 * path.size() + 2,
                                        services::kSettingsFile) != path)
    services::WriteText(key, path);
}

// Why `path` does not open as a regular file; error 0 when it does.
// O_NONBLOCK keeps a FIFO from blocking the open; anything but a regular
// file (a FIFO, a device, a socket, a directory) is a file that cannot be
// opened, as the store takes it too.
struct OpenFailure {
  int error = 0;
  std::string reason;
};
OpenFailure OpenFailureOf(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {errno, std::strerror(errno)};
  struct stat st {};
  OpenFailure failure;
  if (::fstat(fd, &st) != 0) failure = {errno, std::strerror(errno)};
  else if (S_ISDIR(st.st_mode)) failure = {EISDIR, "It is a folder"};
  else if (!S_ISREG(st.st_mode)) failure = {EINVAL, "It is not a regular file"};
  ::close(fd);
  return failure;
}

}  // namespace

std::string store::Books::*BooksMember(services::Setting key) {
  using services::Setting;
  static constexpr std::array<std::pair<Setting, std::string store::Books::*>, 4> kMembers{{
      {Setting::ClientFile, &store::Books::clientFile},
      {Setting::InvoiceFile, &store::Books::invoiceFile},
      {Setting::ChargeFile, &store::Books::chargeFile},
      {Setting::StandardChargesFile, &store::Books::standardChargesFile},
  }};
  for (const auto& [k, member] : kMembers)
    if (k == key) return member;
  return nullptr;
}

store::Books BooksOfHome(const std::string& windowsDirectory) {
  store::Books books;
  for (const services::Setting key : kDataFileKeys) books.*BooksMember(key) = DataFileInUse(key, windowsDirectory);
  books.journalFile = JournalFileOf(books.clientFile);
  return books;
}

std::optional<DataFileClash> FindDataFileClash(const std::string& windowsDirectory) {
  const store::Books books = BooksOfHome(windowsDirectory);
  for (std::size_t i = 0; i < kDataFileKeys.size(); ++i)
    for (std::size_t j = i + 1; j < kDataFileKeys.size(); ++j) {
      const std::string& a = books.*BooksMember(kDataFileKeys[i]);
      if (store::SameFile(a, books.*BooksMember(kDataFileKeys[j]))) return DataFileClash{kDataFileKeys[i], kDataFileKeys[j], a};
    }
  return std::nullopt;
}

std::optional<store::Books> OpenBooks(const std::string& windowsDirectory, std::string& problem) {
  if (const std::optional<DataFileClash> clash = FindDataFileClash(windowsDirectory)) {
    problem = DataFileClashMessage(*clash);
    return std::nullopt;
  }
  return BooksOfHome(windowsDirectory);
}

std::string DataFileClashMessage(const DataFileClash& clash) {
  return std::string("The settings name one file for two data files: ") + services::InfoOf(clash.first).key + " and " +
         services::InfoOf(clash.second).key + " are both " + clash.file + ". Give each data file a file of its own in " +
         platform::ProfilePath(services::kSettingsFile) + ".";
}

std::string DataFileInUse(services::Setting key, const std::string& windowsDirectory) {
  return Expanded(services::ReadText(key), windowsDirectory);
}

std::string ResolveDataFile(const std::string& path, services::Setting key, const std::string& windowsDirectory) {
  const std::string file = Expanded(path, windowsDirectory);
  const OpenFailure failure = OpenFailureOf(file);
  // A file of the data home is kept relative to it, so that a data home
  // moved or copied as a whole uses its own files, not the old place's. A
  // file elsewhere keeps its absolute path: as found, or as written while
  // it is not there.
  const std::string inHome = std::filesystem::path(file).lexically_relative(windowsDirectory).string();
  if (!inHome.empty() && inHome != "." && !inHome.starts_with("..")) {
    Record(key, inHome);
  } else {
    Record(key, failure.error == 0 || !IsAbsolute(path) ? file : path);
  }
  if (failure.error == 0) return {};
  // Only a file that is not there at all is created: one that exists but
  // cannot be read now is the user's, and stays as it is.
  if (failure.error != ENOENT) return failure.reason;
  // The books are their owner's alone.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

std::string ResolveDataFiles(const std::string& windowsDirectory) {
  std::string problem;
  for (const services::Setting key : kDataFileKeys) {
    const std::string why = ResolveDataFile(services::ReadText(key), key, windowsDirectory);
    if (why.empty() || !problem.empty()) continue;
    problem = "The data file " + DataFileInUse(key, windowsDirectory) + " (" + services::InfoOf(key).key +
              " in " + platform::ProfilePath(services::kSettingsFile) + ") can be neither opened nor made: " + why + ".";
  }
  return problem;
}

}  // namespace app
