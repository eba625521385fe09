/*
 * Puts an output in place by way of a temporary file. The constructor chooses between replacing
 * the target by a rename and copying into it, and records a failure in made_, which Write and
 * Commit return before they touch anything. The content goes into the temporary file, through
 * Write or a writer using Path(), and must be complete before Commit flushes it and puts it in
 * place. The destructor removes the temporary file unless the rename has used it up.
 */
#include "store/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace store {
namespace {

namespace fs = std::filesystem;

// The mask can only be read by setting it, so it is set to 0 and put back at once. 0666 under a
// mask of 022 gives 0644.
mode_t LessTheUmask(unsigned mode) {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(mode & 0777 & ~mask);
}

int Fsync(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  // errno is saved before close, which could overwrite it.
  const int why = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return why;
}

// Copies the file at `from` into `fd`; the error number, or 0.
int CopyInto(const std::string& from, int fd) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  std::vector<char> buffer(1 << 16);
  int why = 0;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = errno;
    if (n <= 0) break;
    if ((why = WriteAll(fd, {buffer.data(), static_cast<std::size_t>(n)})) != 0) break;
  }
  ::close(in);
  return why;
}

}  // namespace

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write that takes nothing counts as a full disk; otherwise the loop could go on forever.
    if (n == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

PendingFile::PendingFile(std::string target, unsigned newFileMode)
    : target_(std::move(target)), newFileMode_(newFileMode) {
  struct stat st {};
  // A rename would put a regular file where the device or FIFO was, so the bytes are copied into
  // it instead.
  if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    copyInto_ = true;
    const char* tmp = std::getenv("TMPDIR");
    MakeTemp(tmp && *tmp ? tmp : "/tmp");
    return;
  }
  // A file that may not be written is not replaced either.
  if (::access(target_.c_str(), F_OK) == 0 && ::access(target_.c_str(), W_OK) != 0) {
    made_ = Status::IoError(target_, errno);
    return;
  }
  // Follow a link to the file it names, so the link itself stays.
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(target_, ec))) {
    const fs::path real = fs::canonical(target_, ec);
    if (!ec) target_ = real.string();
  }
  const fs::path folder = fs::path(target_).parent_path();
  MakeTemp(folder.empty() ? "." : folder.string());
}

PendingFile::PendingFile(int fd, std::string name) : target_(std::move(name)), fd_(fd), copyInto_(true) {
  const char* tmp = std::getenv("TMPDIR");
  MakeTemp(tmp && *tmp ? tmp : "/tmp");
}

// After a copy committed_ is still false, so the temporary file goes then too.
PendingFile::~PendingFile() {
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void PendingFile::MakeTemp(const std::string& folder) {
  std::string name = folder + "/." + fs::path(target_).filename().string() + ".XXXXXX";
  // mkstemp fills in the X's and creates the file, readable by its owner alone; it is closed at
  // once because writers open it by name.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    made_ = Status::IoError(target_, errno);
    return;
  }
  ::close(fd);
  temp_ = name;
}

Status PendingFile::Commit() {
  if (!made_.IsOk()) return made_;
  // Flushed before the rename, so that the target's name never leads to bytes that are not on the
  // disk yet.
  if (int why = Fsync(temp_, O_RDONLY); why != 0) return Status::IoError(target_, why);
  if (copyInto_) {
    int fd = fd_;
    if (fd < 0 && (fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY)) < 0)
      return Status::IoError(target_, errno);
    int why = CopyInto(temp_, fd);
    // Closes only a descriptor opened here; one handed in stays open for its owner.
    if (fd != fd_ && ::close(fd) != 0 && why == 0) why = errno;
    return why == 0 ? Status::Success() : Status::IoError(target_, why);
  }
  struct stat st {};
  const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? static_cast<mode_t>(st.st_mode & 07777) : LessTheUmask(newFileMode_);
  // Set before the rename, so the file never appears at the target with the temporary file's
  // narrower mode.
  if (::chmod(temp_.c_str(), mode) != 0) return Status::IoError(target_, errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return Status::IoError(target_, errno);
  committed_ = true;
  const fs::path folder = fs::path(target_).parent_path();
  // The rename is a change to the folder, which needs a flush of its own.
  if (int why = Fsync(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY); why != 0)
    return Status::IoError(target_, why);
  return Status::Success();
}

Status PendingFile::Write(std::string_view bytes) {
  if (!made_.IsOk()) return made_;
  const int fd = ::open(temp_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Status::IoError(target_, errno);
  int why = WriteAll(fd, bytes);
  // A failed close counts, but does not hide an earlier write error.
  if (::close(fd) != 0 && why == 0) why = errno;
  return why == 0 ? Status::Success() : Status::IoError(target_, why);
}

Status WriteWholeFile(const std::string& path, std::string_view bytes, unsigned newFileMode) {
  PendingFile file(path, newFileMode);
  const Status written = file.Write(bytes);
  return written.IsOk() ? file.Commit() : written;
}

}  // namespace store
