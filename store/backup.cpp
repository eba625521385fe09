#include "store/backup.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "store/whole_file.h"

namespace store {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartialMark = "-partial-";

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

// Why `from` cannot be copied as a file, from the open's error number or
// the opened file's type.
Status NoCopy(const std::string& from, int error) {
  return Status::IoError(from, error == ENOENT ? std::string("It is not there") : std::strerror(error));
}
Status NotAFile(const std::string& from, mode_t mode) {
  return Status::IoError(from, S_ISDIR(mode) ? "It is a folder" : "It is not a regular file");
}

// Copies the regular file `from` to the new file `to`, keeping its
// permission bits. O_NONBLOCK keeps the open from waiting on a FIFO, which
// is then refused for what it is.
Status CopyOne(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (in < 0) return NoCopy(from, errno);
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    const Status status = S_ISREG(st.st_mode) ? Status::IoError(from, errno) : NotAFile(from, st.st_mode);
    ::close(in);
    return status;
  }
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
    if (n <= 0) break;
    if (const int why = WriteAll(out, {buffer.data(), static_cast<std::size_t>(n)}); why != 0) {
      status = Status::IoError(to, why);
      break;
    }
  }
  if (status.IsOk() && ::fchmod(out, st.st_mode & 07777) != 0) status = Status::IoError(to, errno);
  if (status.IsOk() && ::fsync(out) != 0) status = Status::IoError(to, errno);
  ::close(in);
  if (::close(out) != 0 && status.IsOk()) status = Status::IoError(to, errno);
  return status;
}

Status CopyFilesInto(const std::string& folder, const Books& books, const std::string& settingsFile) {
  std::vector<std::string> files = FilesOf(books);
  // No settings file (as the settings reader finds none) is no setting to
  // keep; one that is there, even one that cannot be read, is copied or
  // fails the backup.
  struct stat st {};
  if (::stat(settingsFile.c_str(), &st) == 0 || errno != ENOENT) files.push_back(settingsFile);
  std::set<std::string> names;
  for (const std::string& file : files) {
    const std::string own = fs::path(file).filename().string();
    std::string name = own;
    for (int n = 2; !names.insert(name).second; ++n) name = own + "." + std::to_string(n);
    if (Status copied = CopyOne(file, folder + "/" + name); !copied.IsOk()) return copied;
  }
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

// A partial folder, held for as long as this lives: a running backup holds
// its own, so that the next one tells it from one a killed run left (the
// system lets a lock go with its process, however it ends).
class HeldFolder {
 public:
  explicit HeldFolder(const std::string& path, int lockFlags = LOCK_EX)
      : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {
    if (fd_ >= 0 && ::flock(fd_, lockFlags) != 0) Drop();
  }
  ~HeldFolder() { Drop(); }
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  bool Held() const { return fd_ >= 0; }
  // Whether the folder is still there: one removed under the hold has no link.
  bool StillThere() const {
    struct stat st {};
    return Held() && ::fstat(fd_, &st) == 0 && st.st_nlink > 0;
  }

 private:
  void Drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
};

bool IsPartialName(const std::string& name) { return name.starts_with('.') && name.find(kPartialMark) != std::string::npos; }

// Calls `left` with each partial folder of `parent` no running backup holds,
// while it is held.
template <class Visit>
void ForEachLeftPartial(const std::string& parent, Visit left) {
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsPartialName(it->path().filename().string()) || !it->is_directory(ec) || it->is_symlink(ec)) continue;
    const HeldFolder held(it->path().string(), LOCK_EX | LOCK_NB);
    if (held.StillThere()) left(it->path().string());
  }
}

// Makes the partial folder and holds it; empty, said why, when it cannot.
std::string MakePartialFolder(const std::string& parent, const std::string& name, mode_t mode,
                              std::unique_ptr<HeldFolder>& hold, Status& status) {
  // A backup clearing leftovers may take a folder just made before its
  // maker holds it; the maker then finds it gone and makes another.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string temp = parent + "/." + name + std::string(kPartialMark) + "XXXXXX";
    if (!::mkdtemp(temp.data())) {
      status = Status::IoError(parent, errno);
      return {};
    }
    hold = std::make_unique<HeldFolder>(temp);
    if (!hold->StillThere()) continue;
    if (::chmod(temp.c_str(), mode) != 0) {
      status = Status::IoError(temp, errno);
      std::error_code ignored;
      fs::remove_all(temp, ignored);
      return {};
    }
    return temp;
  }
  status = Status::IoError(parent, EAGAIN);
  return {};
}

}  // namespace

std::vector<std::string> LeftPartialBackups(const std::string& parent) {
  std::vector<std::string> left;
  ForEachLeftPartial(parent, [&](const std::string& path) { left.push_back(path); });
  std::sort(left.begin(), left.end());
  return left;
}

std::string MakeBackup(const std::string& parent, const std::string& name, const Books& books,
                       const std::string& settingsFile, const std::string& modelFolder, Status& status) {
  status = Status::Success();
  const mode_t mode = FolderMode(modelFolder);
  const bool madeParent = ::mkdir(parent.c_str(), mode) == 0;
  if (!madeParent && errno != EEXIST) {
    status = Status::IoError(parent, errno);
    return {};
  }
  ForEachLeftPartial(parent, [](const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  });
  std::unique_ptr<HeldFolder> hold;
  const std::string temp = MakePartialFolder(parent, name, mode, hold, status);
  if (temp.empty()) {
    if (madeParent) ::rmdir(parent.c_str());
    return {};
  }
  status = CopyFilesInto(temp, books, settingsFile);
  std::string folder;
  if (status.IsOk()) folder = RenameToDatedName(temp, parent + "/" + name + "-" + Stamp(), status);
  if (status.IsOk()) status = SyncPath(parent, O_RDONLY | O_DIRECTORY);
  if (folder.empty()) {
    std::error_code ignored;
    fs::remove_all(temp, ignored);
    if (madeParent) ::rmdir(parent.c_str());  // a failed backup leaves no folder at all
  }
  return status.IsOk() ? folder : std::string();
}

std::string BackupProblem(const Status& status) { return status.file + ": " + status.reason + "."; }

}  // namespace store
