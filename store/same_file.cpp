/*
 * Compares files by device and inode first and by resolved path second, so that files not made yet
 * can be compared as well.
 */
#include "store/same_file.h"

#include <sys/stat.h>

#include <filesystem>

namespace store {

std::string ResolvedPath(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) return fs::path(path).lexically_normal().string();
  // Unlike canonical, this accepts a path whose last parts do not exist.
  const fs::path resolved = fs::weakly_canonical(absolute, ec);
  return (ec ? absolute.lexically_normal() : resolved).string();
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
    return true;
  return ResolvedPath(a) == ResolvedPath(b);
}

}  // namespace store
