#include "platform/instance_lock.h"

#include <QLockFile>
#include <QString>
#include <filesystem>

namespace platform {

struct FileLock::Impl {
  explicit Impl(const QString& path) : file(path) {}
  QLockFile file;
  Outcome outcome = Outcome::NotMade;
};

FileLock::FileLock(const std::string& lockFile)
    : impl_(std::make_unique<Impl>(QString::fromStdString(lockFile))) {
  // A running holder keeps a system lock on the file as well, which is what
  // keeps it from being taken for stale however long the run lasts.
  if (impl_->file.tryLock(0)) {
    impl_->outcome = Outcome::Held;
  } else if (impl_->file.error() == QLockFile::LockFailedError) {
    impl_->outcome = Outcome::HeldElsewhere;
  }
}

FileLock::~FileLock() = default;

FileLock::Outcome FileLock::Result() const { return impl_->outcome; }

std::string InstanceLockFile(const std::string& directory) { return directory + "/quorvane.lock"; }

std::string DataFileLockFile(const std::string& dataFile) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path file = fs::weakly_canonical(fs::absolute(dataFile, ec), ec);
  if (ec) file = fs::absolute(dataFile, ec).lexically_normal();
  return file.string() + ".lock";
}

}  // namespace platform
