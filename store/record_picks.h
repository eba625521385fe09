// Records picked out of the blocks a scan reads, to be changed in place and
// written back with a change set.
//
// The picks of one block that lie less than a page apart are kept as one run
// together with the records between them, as the scan read them, so that one
// write carries them all; picks farther apart are kept apart, so that no page
// the change leaves alone is rewritten (a flush writes every page written
// to). Runs are whole records, so that a kill between two writes leaves
// every record either as it was or as it is meant to be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/change_set.h"
#include "store/record_file.h"
#include "store/status.h"

namespace store {

class RecordPicks {
 public:
  explicit RecordPicks(std::size_t recordSize) : size_(recordSize) {}

  // Picks record `at` of the block whose first record is at blockFirst, with
  // the bytes `block` (whole records); picks of one block come in file order.
  // Returns where the kept copy of the record is, for Image.
  std::size_t Pick(std::int32_t blockFirst, std::span<const std::uint8_t> block, std::int32_t at);

  // Whether picking record `at` of that block would join the last run.
  bool Joins(std::int32_t blockFirst, std::int32_t at) const;

  // The next pick starts a run of its own, even in the same block.
  void Break() { block_ = -1; }

  // The kept copy of a picked record, to change.
  std::uint8_t* Image(std::size_t where) { return bytes_.data() + where; }

  bool Empty() const { return runs_.empty(); }

  // Every run, in the order picked, to be written to the file at path.
  void AddTo(const std::string& path, ChangeSet& changes) const;

 private:
  struct Run {
    std::int32_t first = 0;
    std::int32_t count = 0;
    std::size_t offset = 0;  // into bytes_
  };

  std::size_t size_;
  std::int32_t block_ = -1;  // the block of the last pick; -1: none to join
  std::vector<Run> runs_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace store
