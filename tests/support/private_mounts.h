#pragma once
// File systems mounted for one test: a small tmpfs that fills up, a file or
// folder made read-only by a bind mount. The mounts are made in a mount
// namespace of this test process alone, so none outlives it or shows
// outside it; tests run as root.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class PrivateMounts {
 public:
  // Empty when this process may mount; else why it may not, for the skip.
  static std::string WhyNot();

  PrivateMounts() = default;
  ~PrivateMounts();
  PrivateMounts(const PrivateMounts&) = delete;
  PrivateMounts& operator=(const PrivateMounts&) = delete;

  // Each returns empty on success, else what failed and why.
  std::string Mount(const std::filesystem::path& source, const std::filesystem::path& target,
                    const char* type, unsigned long flags, const char* options);
  // The file or folder stays where it is, but read-only.
  std::string MakeReadOnly(const std::filesystem::path& path);
  void UnmountAll();

 private:
  std::vector<std::filesystem::path> mounts_;
};

}  // namespace testsupport
