#include "app/data_file_setup.h"

#include <fcntl.h>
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

}  // namespace

void ResolveDataFile(const std::string& path, services::Setting key) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    Record(key, Expanded(path));
    return;
  }
  int why = errno;
  std::string dir = platform::WindowsDirectory();
  Record(key, IsAbsolute(path) ? path : dir + "/" + path);
  // Only a file that is not there at all is created: one that exists but
  // cannot be read now is the user's, and stays as it is.
  if (why != ENOENT) return;
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) ::close(fd);
}

}  // namespace app
