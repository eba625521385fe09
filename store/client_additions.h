// Many new clients in one change: an import.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/books.h"
#include "store/change_set.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

// Adds clients one at a time as the client editor adds a new client, one
// after another: each takes the free slot (the first slot whose Name and
// Company both begin with '~', else the end of the file), and the invoices
// that still name a deleted or new slot go first, with their lines, as
// WriteClient deletes them. A client whose texts equal in every field those
// of a live client, or of one added before it, is skipped. Each new record
// is the client's texts and zero bytes, as a new client of the editor is
// stored. The clients are kept as their texts alone, so that a full file's
// worth takes a few megabytes. Nothing is written: Plan gives the changes
// (one change set) for the caller to apply.
class ClientAdditionPlanner {
 public:
  // Reads the client file: the clients there and its free slots. A client
  // file not made yet holds no clients; one that cannot be read is an
  // IoError in Status(), and then nothing can be added.
  explicit ClientAdditionPlanner(const Books& books);

  const store::Status& FileStatus() const { return status_; }
  // New clients the file has room for: its free slots and the positions
  // left before the 32767th.
  std::int32_t Room() const { return room_; }
  std::int32_t Added() const { return static_cast<std::int32_t>(kept_->added.size()); }
  std::int32_t Skipped() const { return skipped_; }

  enum class Verdict { Added, Skipped, NoRoom };
  // NoRoom, and nothing added, when the file has no room left for it.
  Verdict Add(const ClientRecord& client);

  // The changes that add the clients; nothing when there are none. The
  // change set shares the clients' texts, so it outlives the planner.
  store::Status Plan(ChangeSet& changes) const;

 private:
  // Every client's texts (those of the file, then the new ones), each
  // field up to its NUL and a NUL after it.
  struct Kept {
    std::vector<std::string> keys;
    std::vector<std::uint32_t> added;  // the new clients' keys, in order
  };
  // Whether the texts are there already; keeps them when not.
  bool Known(std::string key);

  Books books_;
  store::Status status_ = store::Status::Success();
  std::int32_t count_ = 0;  // complete records in the file
  std::int32_t room_ = 0;
  std::int32_t skipped_ = 0;
  std::vector<std::int32_t> freeSlots_;
  std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
  std::unordered_multimap<std::size_t, std::uint32_t> byHash_;  // into the keys
};

struct ClientAdditions {
  // FileFull when the new clients are more than the file has room for;
  // IoError when a file cannot be read. Nothing is planned then.
  Status status;
  std::int32_t added = 0;
  std::int32_t skipped = 0;  // equal in every field to a client already there
  std::int32_t room = 0;     // new clients the file has room for
  // The new clients and what goes before them, to Apply().
  ChangeSet changes;
};

// All of `clients` at once, with ClientAdditionPlanner; `added` counts the
// clients that would be added even when they are more than the room.
ClientAdditions PlanClientAdditions(const Books& books, std::span<const ClientRecord> clients);

}  // namespace store
