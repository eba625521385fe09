#include "platform/instance_lock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <QLockFile>
#include <QString>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <initializer_list>

namespace platform {
namespace {

// The lock files this process holds, where a signal handler can read them:
// fixed slots, each path in place before its flag is set, the flag cleared
// before the lock goes. A run holds the data home's and four data files'.
struct HeldLockFile {
  std::atomic<bool> held{false};
  char path[4096] = {};
};
std::array<HeldLockFile, 16> g_held;

// TERM, INT and HUP wait while a lock is taken or given up, so that a
// signal that ends the run never falls between the lock file and its slot.
class SignalsWait {
 public:
  SignalsWait() {
    sigset_t ending;
    ::sigemptyset(&ending);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaddset(&ending, s);
    ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
  }
  ~SignalsWait() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsWait(const SignalsWait&) = delete;
  SignalsWait& operator=(const SignalsWait&) = delete;

 private:
  sigset_t before_;
};

int NoteHeld(const std::string& path) {
  if (path.size() >= sizeof g_held[0].path) return -1;
  for (std::size_t i = 0; i < g_held.size(); ++i) {
    if (g_held[i].held.load()) continue;
    std::memcpy(g_held[i].path, path.c_str(), path.size() + 1);
    g_held[i].held.store(true);
    return static_cast<int>(i);
  }
  return -1;
}

// A lock file that a run made and was killed before it wrote who holds it:
// empty, and no process has it locked, as a live holder does from the
// moment it makes it. Qt would take it for held until its age makes it
// stale. (A holder caught between making the file and locking it, a few
// instructions, would be taken for dead.)
bool LeftEmptyByADeadRun(const std::string& lockFile) {
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  const bool empty = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
  const bool unheld = empty && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return unheld;
}

}  // namespace

struct FileLock::Impl {
  explicit Impl(const QString& path) : file(path) {}
  QLockFile file;
  Outcome outcome = Outcome::NotMade;
  int slot = -1;  // in g_held
};

FileLock::FileLock(const std::string& lockFile)
    : impl_(std::make_unique<Impl>(QString::fromStdString(lockFile))) {
  const SignalsWait wait;
  // A running holder keeps a system lock on the file as well, which is what
  // keeps it from being taken for stale however long the run lasts.
  bool held = impl_->file.tryLock(0);
  if (!held && impl_->file.error() == QLockFile::LockFailedError && LeftEmptyByADeadRun(lockFile) &&
      ::unlink(lockFile.c_str()) == 0)
    held = impl_->file.tryLock(0);
  if (held) {
    impl_->outcome = Outcome::Held;
    impl_->slot = NoteHeld(lockFile);
  } else if (impl_->file.error() == QLockFile::LockFailedError) {
    impl_->outcome = Outcome::HeldElsewhere;
  }
}

FileLock::~FileLock() {
  const SignalsWait wait;
  if (impl_->slot >= 0) g_held[static_cast<std::size_t>(impl_->slot)].held.store(false);
  impl_.reset();
}

void RemoveHeldLockFiles() noexcept {
  for (HeldLockFile& lock : g_held)
    if (lock.held.load()) ::unlink(lock.path);
}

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
