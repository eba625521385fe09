#include "app/data_file_setup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/profile.h"

namespace app {
namespace {

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string Expanded(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = IsAbsolute(path) ? std::filesystem::path(path)
                                             : std::filesystem::current_path(ec) / path;
  return p.lexically_normal().string();
}

// A path is read back into a buffer of fixed size: one that would not fit
// is not recorded, or the next start would look for a file cut short.
void Record(services::Setting key, const std::string& path) {
  if (path.size() < services::InfoOf(key).bufferSize) services::WriteText(key, path);
}

// 0 when path opens as a regular file, else why not. O_NONBLOCK keeps a
// FIFO from blocking the open; anything but a regular file (a FIFO, a
// device, a socket, a directory) is a file that cannot be opened, as the
// store takes it too.
int OpenFailure(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat st {};
  const int why = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
  ::close(fd);
  return why;
}

}  // namespace

std::string DataFileInUse(services::Setting key, const std::string& windowsDirectory) {
  const std::string path = services::ReadText(key);
  const std::filesystem::path p = IsAbsolute(path) ? std::filesystem::path(path)
                                                   : std::filesystem::path(windowsDirectory) / path;
  return p.lexically_normal().string();
}

void ResolveDataFile(const std::string& path, services::Setting key) {
  const int why = OpenFailure(path);
  if (why == 0) {
    Record(key, Expanded(path));
    return;
  }
  std::string dir = platform::WindowsDirectory();
  Record(key, IsAbsolute(path) ? path : dir + "/" + path);
  // Only a file that is not there at all is created: one that exists but
  // cannot be read now is the user's, and stays as it is.
  if (why != ENOENT) return;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) ::close(fd);
}

}  // namespace app
