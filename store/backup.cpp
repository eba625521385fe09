/*
 * Copies a list of files into a new dated folder that appears under its final name only once it is
 * complete. MakeBackup creates a temporary folder inside the parent, CopyFilesInto fills it
 * through CopyOne, and RenameToDatedName then gives it the dated name. Data is flushed before the
 * rename and the parent folder after it, so the order of the steps matters. Each step runs only
 * while the status is still a success, and the first failure is the one reported.
 */
#include "store/backup.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

#include "store/whole_file.h"

namespace store {
namespace {

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Flushes a file or folder by path. The errno of fsync is kept before close, which may overwrite
// it.
Status SyncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return Status::IoError(path, errno);
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  return synced ? Status::Success() : Status::IoError(path, error);
}

// Copies `from` to the new file `to`, keeping its permission bits.
Status CopyOne(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return Status::IoError(from, errno);
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    const int error = errno;
    ::close(in);
    return Status::IoError(from, error);
  }
  // O_EXCL refuses a name that already exists, and 0600 keeps the copy private until its real mode
  // is set below.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return Status::IoError(to, error);
  }
  Status status = Status::Success();
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) status = Status::IoError(from, errno);
    // Ends the loop both at end of file (0) and after a failed read (-1), whose error is already
    // in status.
    if (n <= 0) break;
    if (const int why = WriteAll(out, {buffer.data(), static_cast<std::size_t>(n)}); why != 0) {
      status = Status::IoError(to, why);
      break;
    }
  }
  // The mode is set through the descriptor after the data is written, so the umask does not trim
  // it.
  if (status.IsOk() && ::fchmod(out, st.st_mode & 07777) != 0) status = Status::IoError(to, errno);
  if (status.IsOk() && ::fsync(out) != 0) status = Status::IoError(to, errno);
  ::close(in);
  // Close can still report a failed write; it counts only when nothing failed earlier.
  if (::close(out) != 0 && status.IsOk()) status = Status::IoError(to, errno);
  return status;
}

Status CopyFilesInto(const std::string& folder, const std::vector<std::string>& files) {
  std::set<std::string> names;
  for (const std::string& file : files) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    const std::string own = std::filesystem::path(file).filename().string();
    std::string name = own;
    // Tries suffixes until the name is new in this backup: three files called a.dat become a.dat,
    // a.dat.2 and a.dat.3.
    for (int n = 2; !names.insert(name).second; ++n) name = own + "." + std::to_string(n);
    if (Status copied = CopyOne(file, folder + "/" + name); !copied.IsOk()) return copied;
  }
  // Flushing the files does not flush their directory entries, so the folder needs its own fsync.
  return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

mode_t FolderMode(const std::string& model) {
  struct stat st {};
  return ::stat(model.c_str(), &st) == 0 ? static_cast<mode_t>(st.st_mode & 07777) : mode_t{0700};
}

// Renames the finished folder to the first free dated name; a name taken
// (even by an empty folder) is never replaced.
std::string RenameToDatedName(const std::string& temp, const std::string& base, Status& status) {
  for (int n = 1; n < 1000; ++n) {
    const std::string folder = n == 1 ? base : base + "-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, folder.c_str(), RENAME_NOREPLACE) == 0) return folder;
    // A file system without the flag: a folder that is not there yet.
    if (errno == EINVAL && ::access(folder.c_str(), F_OK) != 0 && ::rename(temp.c_str(), folder.c_str()) == 0)
      return folder;
    if (errno != EEXIST) {
      status = Status::IoError(folder, errno);
      return {};
    }
  }
  status = Status::IoError(base, EEXIST);
  return {};
}

}  // namespace

std::string MakeBackup(const std::string& parent, const std::string& name, const std::vector<std::string>& files,
                       const std::string& modelFolder, Status& status) {
  const mode_t mode = FolderMode(modelFolder);
  if (::mkdir(parent.c_str(), mode) != 0 && errno != EEXIST) {
    status = Status::IoError(parent, errno);
    return {};
  }
  // Being inside parent keeps the later rename on one file system. mkdtemp replaces the X's in
  // this string, so temp then holds the real name.
  std::string temp = parent + "/." + name + "-partial-XXXXXX";
  if (!::mkdtemp(temp.data())) {
    status = Status::IoError(parent, errno);
    return {};
  }
  // mkdtemp creates the folder with mode 0700, so the wanted mode is set explicitly.
  status = ::chmod(temp.c_str(), mode) == 0 ? Status::Success() : Status::IoError(temp, errno);
  if (status.IsOk()) status = CopyFilesInto(temp, files);
  std::string folder;
  // The stamp is taken here, after copying, so it tells when the copies were finished.
  if (status.IsOk()) folder = RenameToDatedName(temp, parent + "/" + name + "-" + Stamp(), status);
  if (status.IsOk()) status = SyncPath(parent, O_RDONLY | O_DIRECTORY);
  // No final name means the rename did not happen and temp still exists under its old name.
  if (folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(temp, ignored);
  }
  return status.IsOk() ? folder : std::string();
}

}  // namespace store
