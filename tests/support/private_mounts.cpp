/*
 * Mounts are made in a namespace of the test's own and their targets recorded, so that the
 * destructor can undo them. WhyNot() has to return empty before the first Mount(), as it is what
 * enters that namespace.
 */
#include "tests/support/private_mounts.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace testsupport {

std::string PrivateMounts::WhyNot() {
  // Unshares once; later calls get the first answer.
  static const std::string why = []() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    // The new namespace inherits shared propagation; without this, mounts could show up outside
    // it.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("private mounts: ") + std::strerror(errno);
    }
    return {};
  }();
  return why;
}

PrivateMounts::~PrivateMounts() { UnmountAll(); }

std::string PrivateMounts::Mount(const std::filesystem::path& source,
                                 const std::filesystem::path& target, const char* type,
                                 unsigned long flags, const char* options) {
  if (::mount(source.c_str(), target.c_str(), type, flags, options) != 0) {
    return target.string() + ": " + std::strerror(errno);
  }
  mounts_.push_back(target);
  return {};
}

std::string PrivateMounts::MakeReadOnly(const std::filesystem::path& path) {
  if (std::string failed = Mount(path, path, nullptr, MS_BIND, nullptr); !failed.empty()) {
    return failed;
  }
  // The first bind ignores MS_RDONLY, so only a remount can set it. If that fails, the bind is
  // already in mounts_ and still gets unmounted.
  if (::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    return path.string() + ": " + std::strerror(errno);
  }
  return {};
}

void PrivateMounts::UnmountAll() {
  // Newest first, since a later mount may lie on an earlier one; MNT_DETACH works even with files
  // open.
  for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  mounts_.clear();
}

}  // namespace testsupport
