#include "store/change_set.h"

#include <algorithm>

#include "store/invariant.h"
#include "store/record_file.h"

namespace store {

void ChangeSet::AddRun(const std::string& path, std::size_t recordSize, std::int32_t position,
                       std::span<const std::uint8_t> records) {
  // Whole records at addressable positions, so that every write leaves the
  // file a whole number of records.
  STORE_INVARIANT(recordSize > 0 && records.size() % recordSize == 0);
  STORE_INVARIANT(position >= 0 &&
                  position + static_cast<std::int64_t>(records.size() / recordSize) <= kMaxRecords);
  auto file = std::find_if(files_.begin(), files_.end(),
                           [&](const FileChanges& f) { return f.path == path; });
  if (file == files_.end()) {
    file = files_.insert(files_.end(), FileChanges{path, recordSize, {}, {}});
  }
  STORE_INVARIANT(file->recordSize == recordSize);  // the records of one file all have one size
  std::vector<Run>& runs = file->runs;
  const bool joins =
      !runs.empty() && runs.back().first + static_cast<std::int64_t>(runs.back().bytes / recordSize) ==
                           position;
  if (joins) {
    runs.back().bytes += records.size();
  } else {
    runs.push_back({position, file->images.size(), records.size()});
  }
  file->images.insert(file->images.end(), records.begin(), records.end());
}

Status ChangeSet::Apply() const {
  std::vector<RecordFile> opened;
  opened.reserve(files_.size());
  for (const FileChanges& changes : files_) {
    opened.push_back(RecordFile::Open(changes.path, RecordFile::Access::Update));
    if (!opened.back().IsOpen()) return opened.back().OpenFailure();
  }
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const FileChanges& changes = files_[i];
    Status written = Status::Success();
    for (const Run& run : changes.runs) {
      written = opened[i].Write(std::int64_t{run.first} * static_cast<std::int64_t>(changes.recordSize),
                                std::span(changes.images).subspan(run.offset, run.bytes));
      if (!written.IsOk()) break;
    }
    written = opened[i].FlushAfter(written);
    if (!written.IsOk()) return written;
  }
  return Status::Success();
}

}  // namespace store
