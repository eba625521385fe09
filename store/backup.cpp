#include "store/backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <set>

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

Status SyncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return Status::IoError(path, errno);
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  return synced ? Status::Success() : Status::IoError(path, error);
}

Status CopyOne(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return Status::IoError(from, errno);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return Status::IoError(to, error);
  }
  Status status = Status::Success();
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      status = Status::IoError(from, errno);
      break;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        status = Status::IoError(to, w < 0 ? errno : ENOSPC);
        break;
      }
      done += w;
    }
    if (!status.IsOk()) break;
  }
  if (status.IsOk() && ::fsync(out) != 0) status = Status::IoError(to, errno);
  ::close(in);
  if (::close(out) != 0 && status.IsOk()) status = Status::IoError(to, errno);
  return status;
}

}  // namespace

std::string MakeDatedFolder(const std::string& parent, const std::string& name, Status& status) {
  std::error_code error;
  std::filesystem::create_directories(parent, error);
  if (error) {
    status = Status::IoError(parent, error.message());
    return {};
  }
  const std::string base = parent + "/" + name + "-" + Stamp();
  for (int n = 1; n < 1000; ++n) {
    const std::string folder = n == 1 ? base : base + "-" + std::to_string(n);
    if (::mkdir(folder.c_str(), 0755) == 0) {
      status = SyncPath(parent, O_RDONLY | O_DIRECTORY);
      return status.IsOk() ? folder : std::string();
    }
    if (errno != EEXIST) {
      status = Status::IoError(folder, errno);
      return {};
    }
  }
  status = Status::IoError(base, EEXIST);
  return {};
}

Status CopyFilesInto(const std::string& folder, const std::vector<std::string>& files) {
  std::set<std::string> names;
  for (const std::string& file : files) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    // Two paths with one file name keep both: the second gets a number.
    std::string name = std::filesystem::path(file).filename().string();
    for (int n = 2; !names.insert(name).second; ++n) name = std::filesystem::path(file).filename().string() + "." + std::to_string(n);
    if (Status copied = CopyOne(file, folder + "/" + name); !copied.IsOk()) return copied;
  }
  return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace store
