#include "store/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace store {
namespace {

struct KeptScanMemory {
  std::unique_ptr<std::uint8_t[]> memory;
  bool inUse = false;
};

KeptScanMemory& Kept() {
  thread_local KeptScanMemory kept;
  return kept;
}

}  // namespace

ScanBuffer::ScanBuffer(std::size_t bytes) {
  KeptScanMemory& kept = Kept();
  if (bytes <= kScanBlockBytes && !kept.inUse) {
    if (!kept.memory) kept.memory = std::make_unique_for_overwrite<std::uint8_t[]>(kScanBlockBytes);
    kept.inUse = kept_ = true;
    data_ = kept.memory.get();
  } else {
    own_ = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    data_ = own_.get();
  }
}

ScanBuffer::~ScanBuffer() {
  if (kept_) Kept().inUse = false;
}

RecordFile::RecordFile(std::string path, int fd, std::int64_t size, unsigned mode, Status failure)
    : path_(std::move(path)), fd_(fd), size_(size), mode_(mode), openFailure_(std::move(failure)) {}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      mode_(other.mode_),
      written_(other.written_),
      openFailure_(std::move(other.openFailure_)) {}

RecordFile::~RecordFile() {
  // Everything written has been flushed by Flush(); closing loses nothing.
  if (fd_ >= 0) ::close(fd_);
}

RecordFile RecordFile::Open(const std::string& path, Access access) {
  // O_NONBLOCK keeps a FIFO from blocking the open; it means nothing for the
  // regular files that are the only ones accepted.
  const int flags =
      (access == Access::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return RecordFile(path, -1, 0, 0, Status::IoError(path, errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return RecordFile(path, -1, 0, 0, Status::IoError(path, error));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return RecordFile(path, -1, 0, 0,
                      S_ISDIR(st.st_mode) ? Status::IoError(path, EISDIR)
                                          : Status::IoError(path, "Not a regular file"));
  }
  return RecordFile(path, fd, st.st_size, st.st_mode & 07777, Status::Success());
}

std::int32_t RecordFile::RecordCount(std::size_t recordSize) const {
  const std::int64_t complete = size_ / static_cast<std::int64_t>(recordSize);
  return static_cast<std::int32_t>(std::min<std::int64_t>(complete, kMaxRecords));
}

bool RecordFile::Read(std::int64_t offset, std::span<std::uint8_t> out) const {
  STORE_INVARIANT(IsOpen());  // callers read only a file that opened
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done,
                              static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

Status RecordFile::Write(std::int64_t offset, std::span<const std::uint8_t> data) {
  STORE_INVARIANT(IsOpen());
  if (offset < 0) return Status::IoError(path_, EINVAL);
  const std::int64_t sizeBefore = size_;
  std::size_t done = 0;
  while (done < data.size()) {
    const std::int64_t at = offset + static_cast<std::int64_t>(done);
    const ssize_t n = ::pwrite(fd_, data.data() + done, data.size() - done, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that makes no progress fails too, or the loop would never end.
      const Status failed = Status::IoError(path_, n < 0 ? errno : EIO);
      CutBackTo(sizeBefore);
      return failed;
    }
    written_ = true;
    done += static_cast<std::size_t>(n);
    size_ = std::max(size_, at + n);
  }
  return Status::Success();
}

void RecordFile::CutBackTo(std::int64_t size) {
  if (size_ <= size) return;
  // Should this fail too, the tail stays an incomplete record, which no
  // reader takes for one; the write's own failure is what gets reported.
  while (::ftruncate(fd_, static_cast<off_t>(size)) != 0 && errno == EINTR) {
  }
  size_ = size;
}

Status RecordFile::Flush() {
  if (!written_) return Status::Success();
  written_ = false;  // one flush; a failed one is not tried again
  if (::fdatasync(fd_) != 0) return Status::IoError(path_, errno);
  return Status::Success();
}

Status RecordFile::FlushAfter(const Status& written) {
  const Status flushed = Flush();
  return written.IsOk() ? flushed : written;
}

}  // namespace store
