#pragma once
// One running copy per Windows directory: a lock file there, held for the
// whole run, so that two processes never write the data files together.
#include <memory>
#include <string>

namespace platform {

class InstanceLock {
 public:
  explicit InstanceLock(const std::string& directory);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // False when another running copy holds the lock.
  bool Acquired() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
