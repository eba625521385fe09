#include "store/record_picks.h"

#include "store/invariant.h"

namespace store {
namespace {

// Picks whose bytes lie closer than this go out in one write.
constexpr std::size_t kJoinBytes = 4096;

}  // namespace

bool RecordPicks::Joins(std::int32_t blockFirst, std::int32_t at) const {
  // With 100-byte records and a run ending before position 10, record 50 joins (a gap of 4000
  // bytes) and record 51 does not (4100). A record already inside the run does not join either.
  if (block_ != blockFirst || runs_.empty()) return false;
  const std::int32_t end = runs_.back().first + runs_.back().count;
  return at >= end && static_cast<std::size_t>(at - end) * size_ < kJoinBytes;
}

std::size_t RecordPicks::Pick(std::int32_t blockFirst, std::span<const std::uint8_t> block,
                              std::int32_t at) {
  // A record of the block, whole records, and picks of one block in file order.
  STORE_INVARIANT(block.size() % size_ == 0 && at >= blockFirst &&
                  static_cast<std::size_t>(at - blockFirst) < block.size() / size_);
  STORE_INVARIANT(block_ != blockFirst || runs_.empty() || at >= runs_.back().first + runs_.back().count);
  const auto bytesOf = [&](std::int32_t from, std::int32_t to) {  // records [from, to) of the block
    return block.subspan(static_cast<std::size_t>(from - blockFirst) * size_,
                         static_cast<std::size_t>(to - from) * size_);
  };
  if (Joins(blockFirst, at)) {
    Run& run = runs_.back();
    const auto between = bytesOf(run.first + run.count, at + 1);
    bytes_.insert(bytes_.end(), between.begin(), between.end());
    run.count = at + 1 - run.first;
    return bytes_.size() - size_;
  }
  block_ = blockFirst;
  runs_.push_back({at, 1, bytes_.size()});
  const auto record = bytesOf(at, at + 1);
  bytes_.insert(bytes_.end(), record.begin(), record.end());
  return runs_.back().offset;
}

void RecordPicks::AddTo(const std::string& path, ChangeSet& changes) const {
  for (const Run& run : runs_) {
    changes.AddRun(path, size_, run.first,
                   std::span(bytes_).subspan(run.offset, static_cast<std::size_t>(run.count) * size_));
  }
}

}  // namespace store
