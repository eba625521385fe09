// One data file, opened for one operation and closed when it is done.
//
// The store's operations reach records through this: a record is read or
// written at its own offset with one positioned call, whole scans read the
// file in large blocks, and a changed file is flushed once before the
// operation returns. Only regular files open; a directory or a device is
// treated like a file that cannot be opened.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "store/invariant.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

class RecordFile {
 public:
  enum class Access { Read, Update };

  static RecordFile Open(const std::string& path, Access access);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&&) = delete;
  ~RecordFile();

  bool IsOpen() const { return fd_ >= 0; }
  // Why Open failed, naming the file.
  const Status& OpenFailure() const { return openFailure_; }
  const std::string& Path() const { return path_; }
  // The file's length in bytes as this handle has seen and made it, and its
  // permission bits.
  std::int64_t Size() const { return size_; }
  unsigned Mode() const { return mode_; }

  // The number of complete records, at most kMaxRecords: records past the
  // last addressable position and an incomplete tail do not count.
  std::int32_t RecordCount(std::size_t recordSize) const;

  // Reads exactly out.size() bytes at offset; false when the file ends first
  // or the read fails.
  bool Read(std::int64_t offset, std::span<std::uint8_t> out) const;

  // Writes all of data at offset with positioned writes, going on after a
  // short write; reports the first failure. A failed write that had made the
  // file longer (an append to a full disk) cuts it back to its length before
  // the write, so that the file stays a whole number of records.
  Status Write(std::int64_t offset, std::span<const std::uint8_t> data);

  // Flushes what was written to the disk (fdatasync), once; nothing to do
  // when nothing was written. A failure is reported and not retried.
  Status Flush();

  // Flushes after the writes that gave `written`, whether or not they all
  // succeeded, and returns the first failure of the two. Taking the writes'
  // result as its argument makes sure they come first.
  Status FlushAfter(const Status& written);

 private:
  RecordFile(std::string path, int fd, std::int64_t size, unsigned mode, Status failure);
  void CutBackTo(std::int64_t size);

  std::string path_;
  int fd_ = -1;
  std::int64_t size_ = 0;
  unsigned mode_ = 0;
  bool written_ = false;
  Status openFailure_;
};

// The byte offset of a record position in a file of records of `size` bytes.
constexpr std::int64_t OffsetOf(std::int32_t position, std::size_t size) {
  return std::int64_t{position} * static_cast<std::int64_t>(size);
}

template <class Record>
bool ReadRecord(const RecordFile& file, std::int32_t position, Record& record) {
  STORE_INVARIANT(position >= 0);
  std::uint8_t image[Record::kSize];
  if (!file.Read(OffsetOf(position, Record::kSize), image)) return false;
  Decode(ConstRecordImage<Record>(image, Record::kSize), record);
  return true;
}

template <class Record>
Status WriteImage(RecordFile& file, std::int32_t position, ConstRecordImage<Record> image) {
  STORE_INVARIANT(position >= 0 && position < kMaxRecords);  // no record past the last addressable one
  return file.Write(OffsetOf(position, Record::kSize), image);
}

template <class Record>
Status WriteRecord(RecordFile& file, std::int32_t position, const Record& record) {
  std::uint8_t image[Record::kSize];
  Encode(record, RecordImage<Record>(image, Record::kSize));
  return WriteImage<Record>(file, position, ConstRecordImage<Record>(image, Record::kSize));
}

// Bytes read per block when scanning a whole file: few system calls per
// file, yet small enough for the kernel's copy into the block to stay in the
// processor's cache; 128 KiB reads the data files faster than 64 KiB and
// than 256 KiB or more on the machines measured.
inline constexpr std::size_t kScanBlockBytes = std::size_t{128} << 10;

// The memory a scan reads its blocks into. One block's worth is kept from
// one scan to the next, so that a scan does not fault in fresh memory each
// time; it never carries data from one scan to another, since each block is
// read before it is looked at. A scan inside another gets memory of its own.
class ScanBuffer {
 public:
  explicit ScanBuffer(std::size_t bytes);
  ScanBuffer(const ScanBuffer&) = delete;
  ScanBuffer& operator=(const ScanBuffer&) = delete;
  ~ScanBuffer();
  std::uint8_t* Data() { return data_; }

 private:
  std::unique_ptr<std::uint8_t[]> own_;
  std::uint8_t* data_ = nullptr;
  bool kept_ = false;
};

// Where a scan ended: the position it stopped at, and whether it stopped
// because a block could not be read.
struct ScanEnd {
  std::int32_t position = 0;
  bool readFailed = false;
};

// Calls visit(first, records) for the records at positions first to end - 1,
// in file order, a block of whole records at a time: `first` is the position
// of the block's first record and `records` its bytes, which visit may change
// (they are the scan's own copy). visit returns false to stop there.
template <class Record, class Visit>
ScanEnd ScanBlocks(const RecordFile& file, std::int32_t first, std::int32_t end, Visit visit) {
  constexpr std::size_t size = Record::kSize;
  constexpr std::int32_t perBlock =
      static_cast<std::int32_t>(kScanBlockBytes / size > 0 ? kScanBlockBytes / size : 1);
  if (end <= first) return {std::max(first, 0), false};
  // Only addressable positions are scanned, as RecordCount gives them.
  STORE_INVARIANT(first >= 0 && end <= kMaxRecords);
  const std::int32_t buffered = std::min(perBlock, end - first);
  ScanBuffer buffer(static_cast<std::size_t>(buffered) * size);
  std::int32_t position = first;
  while (position < end) {
    const std::int32_t n = std::min(buffered, end - position);
    const std::span<std::uint8_t> records(buffer.Data(), static_cast<std::size_t>(n) * size);
    if (!file.Read(OffsetOf(position, size), records)) return {position, true};
    if (!visit(position, records)) return {position, false};
    position += n;
  }
  return {position, false};
}

// Calls visit(position, image) for the records at positions 0 to count - 1,
// in file order, reading the file in large blocks. visit returns false to
// stop there.
template <class Record, class Visit>
ScanEnd ScanRecords(const RecordFile& file, std::int32_t count, Visit visit) {
  constexpr std::size_t size = Record::kSize;
  std::int32_t stop = -1;
  const ScanEnd end = ScanBlocks<Record>(
      file, 0, count, [&](std::int32_t first, std::span<const std::uint8_t> records) {
        const auto n = static_cast<std::int32_t>(records.size() / size);
        for (std::int32_t i = 0; i < n; ++i) {
          if (!visit(first + i, ConstRecordImage<Record>(records.data() + static_cast<std::size_t>(i) * size, size))) {
            stop = first + i;
            return false;
          }
        }
        return true;
      });
  return stop >= 0 ? ScanEnd{stop, false} : end;
}

}  // namespace store
