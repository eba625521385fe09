// The operations that every data file has in common: read one record,
// prepare a new one in the free slot, write one.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>

#include "store/books.h"
#include "store/change_set.h"
#include "store/record_file.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

// What the Index of a record read past the end of its file becomes.
enum class PastEndIndex {
  RecordCount,  // the clients and the invoices
  LastRead,     // the charges and the standard charges
};

// Reads the record at position n into record and sets its Index to n. Past
// the end the record keeps the fields of the last record of the file (its
// own fields when the file is empty) and Index follows pastEnd. A file that
// cannot be opened leaves the record as it was.
template <class Record>
void ReadRecordAt(const std::string& path, std::int16_t n, Record& record, PastEndIndex pastEnd) {
  const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
  if (!file.IsOpen()) return;
  const std::int32_t count = file.RecordCount(Record::kSize);
  if (pastEnd == PastEndIndex::LastRead && n < 0) return;  // nothing read
  if (n >= 0 && n < count && ReadRecord(file, n, record)) {
    record.Index = n;
    return;
  }
  if (count > 0 && ReadRecord(file, count - 1, record)) {
    record.Index =
        static_cast<std::int16_t>(pastEnd == PastEndIndex::RecordCount ? count : count - 1);
  } else if (pastEnd == PastEndIndex::RecordCount) {
    record.Index = static_cast<std::int16_t>(count);
  }
}

// Clears record and sets its Index to the free slot: the first complete
// record for which isFree(image) holds, else the number of complete
// records. A file that cannot be opened or read leaves the record as it was
// and says why; so does a file with no room for another record.
template <class Record, class IsFree>
Status PrepareNewRecord(const std::string& path, Record& record, IsFree isFree) {
  const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
  if (!file.IsOpen()) return file.OpenFailure();
  const std::int32_t count = file.RecordCount(Record::kSize);
  const ScanEnd end = ScanRecords<Record>(
      file, count, [&](std::int32_t, ConstRecordImage<Record> image) { return !isFree(image); });
  if (end.readFailed) return Status::IoError(path, EIO);
  if (end.position >= kMaxRecords) return Status::FileFull(path);
  record = Record{};
  record.Index = static_cast<std::int16_t>(end.position);
  return Status::Success();
}

// Clears record and sets its Index to the number of complete records, so
// that it is appended (over an incomplete tail). As PrepareNewRecord otherwise.
template <class Record>
Status PrepareRecordAtEnd(const std::string& path, Record& record) {
  const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
  if (!file.IsOpen()) return file.OpenFailure();
  const std::int32_t count = file.RecordCount(Record::kSize);
  if (count >= kMaxRecords) return Status::FileFull(path);
  record = Record{};
  record.Index = static_cast<std::int16_t>(count);
  return Status::Success();
}

// Stores record at position n of the file at path, one of the books, or at
// the end of the file when it holds fewer than n records (over an
// incomplete tail), as one change (store/change_set.h). Refuses a negative
// position and a position past the last addressable one.
template <class Record>
Status WriteRecordAt(const Books& books, const std::string& path, std::int16_t n, const Record& record) {
  if (n < 0) return Status::IoError(path, EINVAL);
  std::int32_t target = 0;
  {
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    if (!file.IsOpen()) return file.OpenFailure();
    target = std::min<std::int32_t>(n, file.RecordCount(Record::kSize));
  }
  if (target >= kMaxRecords) return Status::FileFull(path);
  std::uint8_t image[Record::kSize];
  Encode(record, RecordImage<Record>(image, Record::kSize));
  ChangeSet changes;
  changes.Add<Record>(path, target, ConstRecordImage<Record>(image, Record::kSize));
  return changes.Apply(books);
}

}  // namespace store
