#pragma once
// Lock files held for the whole run, so that two processes never write the
// same data files together: one in the Windows directory, so that a second
// start there ends at once, and one beside each data file, for copies
// started from other Windows directories whose settings name the same
// files (books shared in a network folder). A lock left by a copy that has
// died is stale and taken over.
#include <memory>
#include <string>

namespace platform {

class FileLock {
 public:
  enum class Outcome {
    Held,           // this run holds it
    HeldElsewhere,  // another running copy holds it
    NotMade,        // the lock file could not be made (a read-only folder)
  };

  explicit FileLock(const std::string& lockFile);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  Outcome Result() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Removes the lock files that this process holds. Safe in a signal handler
// (it only unlinks), for a process that ends there: see
// EndOnTerminationSignals.
void RemoveHeldLockFiles() noexcept;

// The lock file of the Windows directory: "quorvane.lock" there.
std::string InstanceLockFile(const std::string& directory);

// The lock file of a data file: its name with ".lock" added, beside the file
// itself, links followed, so that every path to one file finds one lock.
std::string DataFileLockFile(const std::string& dataFile);

// One running copy per Windows directory.
class InstanceLock {
 public:
  explicit InstanceLock(const std::string& directory) : lock_(InstanceLockFile(directory)) {}
  // False when another running copy holds the lock, or it cannot be made.
  bool Acquired() const { return lock_.Result() == FileLock::Outcome::Held; }
  FileLock::Outcome Result() const { return lock_.Result(); }

 private:
  FileLock lock_;
};

}  // namespace platform
