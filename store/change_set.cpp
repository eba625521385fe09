#include "store/change_set.h"

#include <algorithm>

#include "store/record_file.h"

namespace store {
namespace {

// Writes a file's records; each run of neighbouring positions is one write.
Status WriteRuns(RecordFile& file, std::size_t size, std::span<const std::int32_t> positions,
                 std::span<const std::uint8_t> images) {
  for (std::size_t first = 0; first < positions.size();) {
    std::size_t end = first + 1;
    while (end < positions.size() && positions[end] == positions[end - 1] + 1) ++end;
    const Status written = file.Write(std::int64_t{positions[first]} * static_cast<std::int64_t>(size),
                                      images.subspan(first * size, (end - first) * size));
    if (!written.IsOk()) return written;
    first = end;
  }
  return Status::Success();
}

}  // namespace

void ChangeSet::AddImage(const std::string& path, std::size_t recordSize, std::int32_t position,
                         std::span<const std::uint8_t> image) {
  auto file = std::find_if(files_.begin(), files_.end(),
                           [&](const FileChanges& f) { return f.path == path; });
  if (file == files_.end()) {
    file = files_.insert(files_.end(), FileChanges{path, recordSize, {}, {}});
  }
  file->positions.push_back(position);
  file->images.insert(file->images.end(), image.begin(), image.end());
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
    const Status written = opened[i].FlushAfter(
        WriteRuns(opened[i], changes.recordSize, changes.positions, changes.images));
    if (!written.IsOk()) return written;
  }
  return Status::Success();
}

}  // namespace store
