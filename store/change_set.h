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
    AddRun(path, Record::kSize, position, image);
  }

  // Whole records to write from position on, one after another: one write,
  // joined with the run added just before when that ends at position.
  void AddRun(const std::string& path, std::size_t recordSize, std::int32_t position,
              std::span<const std::uint8_t> records);

  Status Apply() const;

 private:
  struct Run {
    std::int32_t first = 0;
    std::size_t offset = 0;  // into FileChanges::images
    std::size_t bytes = 0;
  };
  struct FileChanges {
    std::string path;
    std::size_t recordSize = 0;
    std::vector<Run> runs;
    std::vector<std::uint8_t> images;  // the runs' records, back to back
  };

  std::vector<FileChanges> files_;
};

}  // namespace store
