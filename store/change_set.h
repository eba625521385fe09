// Changes to one or more data files that belong together: a record deleted
// with everything that hangs on it, or a new record with the leftovers that
// must go before it.
//
// Apply opens every file of the set for writing before it changes any, so
// that a file that cannot be opened leaves all of them as they were and is
// the one reported. It then writes the files in the order they joined the
// set, each flushed once; a write that fails stops there, after what was
// written has been flushed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/records.h"
#include "store/status.h"

namespace store {

class ChangeSet {
 public:
  // The record image to write at position in the file at path. The records of
  // one file all have one size. Records added at neighbouring positions one
  // after another go out in one write.
  template <class Record>
  void Add(const std::string& path, std::int32_t position, ConstRecordImage<Record> image) {
    AddImage(path, Record::kSize, position, image);
  }

  Status Apply() const;

 private:
  struct FileChanges {
    std::string path;
    std::size_t recordSize = 0;
    std::vector<std::int32_t> positions;
    std::vector<std::uint8_t> images;  // positions.size() records, back to back
  };

  void AddImage(const std::string& path, std::size_t recordSize, std::int32_t position,
                std::span<const std::uint8_t> image);

  std::vector<FileChanges> files_;
};

}  // namespace store
