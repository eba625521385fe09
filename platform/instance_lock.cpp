#include "platform/instance_lock.h"

#include <QLockFile>
#include <QString>

namespace platform {

struct InstanceLock::Impl {
  explicit Impl(const QString& path) : file(path) {}
  QLockFile file;
  bool acquired = false;
};

InstanceLock::InstanceLock(const std::string& directory)
    : impl_(std::make_unique<Impl>(QString::fromStdString(directory + "/quorvane.lock"))) {
  // A lock left by a copy that has died is stale and taken over.
  impl_->acquired = impl_->file.tryLock(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::Acquired() const { return impl_->acquired; }

}  // namespace platform
