#include "store/client_additions.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/cascade.h"
#include "store/client_fields.h"
#include "store/books.h"
#include "store/record_file.h"

namespace store {
namespace {

// The texts of every field, each up to its NUL, one after another.
std::string FieldsKey(const ClientRecord& client) {
  std::string key;
  key.reserve(256);
  for (const std::span<const char> field : ClientFields(client)) {
    key.append(field.data(), strnlen(field.data(), field.size()));
    key += '\0';
  }
  return key;
}

// The widths of the client's text fields, in the order of the record.
std::array<std::size_t, kClientTextFields> FieldWidths() {
  std::array<std::size_t, kClientTextFields> widths{};
  ClientRecord record;
  for (std::size_t f = 0; f < kClientTextFields; ++f) widths[f] = ClientFields(record)[f].size();
  return widths;
}

// lstat does not follow links, so a symbolic link whose target is gone counts as present and its
// open failure is reported.
bool IsMissing(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

ClientAdditionPlanner::ClientAdditionPlanner(const Books& books) : books_(books) {
  const std::string& path = books.clientFile;
  const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
  // A client file not made yet holds no clients; one that is there is read.
  if (!file.IsOpen() && !IsMissing(path)) {
    status_ = file.OpenFailure();
    return;
  }
  if (file.IsOpen()) {
    count_ = file.RecordCount(ClientRecord::kSize);
    ClientRecord record;
    const ScanEnd end =
        ScanRecords<ClientRecord>(file, count_, [&](std::int32_t position, ConstRecordImage<ClientRecord> image) {
          if (IsFreeClientSlot(image)) freeSlots_.push_back(position);
          if (!IsDeletedClient(image)) {
            Decode(image, record);
            Known(FieldsKey(record));
          }
          return true;
        });
    if (end.readFailed) {
      status_ = Status::IoError(path, EIO);
      return;
    }
  }
  room_ = static_cast<std::int32_t>(freeSlots_.size()) + (kMaxRecords - count_);
}

bool ClientAdditionPlanner::Known(std::string key) {
  const std::size_t hash = std::hash<std::string_view>{}(key);
  const auto [first, last] = byHash_.equal_range(hash);
  for (auto it = first; it != last; ++it)
    if (kept_->keys[it->second] == key) return true;
  byHash_.emplace(hash, static_cast<std::uint32_t>(kept_->keys.size()));
  kept_->keys.push_back(std::move(key));
  return false;
}

ClientAdditionPlanner::Verdict ClientAdditionPlanner::Add(const ClientRecord& client) {
  std::string key = FieldsKey(client);
  if (!status_.IsOk() || Added() >= room_) {
    // Full already: a client that is there is still skipped.
    const std::size_t hash = std::hash<std::string_view>{}(key);
    const auto [first, last] = byHash_.equal_range(hash);
    for (auto it = first; it != last; ++it)
      if (kept_->keys[it->second] == key) {
        ++skipped_;
        return Verdict::Skipped;
      }
    return Verdict::NoRoom;
  }
  if (Known(std::move(key))) {
    ++skipped_;
    return Verdict::Skipped;
  }
  kept_->added.push_back(static_cast<std::uint32_t>(kept_->keys.size() - 1));
  return Verdict::Added;
}

Status ClientAdditionPlanner::Plan(ChangeSet& changes) const {
  if (!status_.IsOk()) return status_;
  const std::vector<std::uint32_t>& added = kept_->added;
  if (added.empty()) return Status::Success();
  // Free slots first, in file order, then the end of the file. No live
  // client has any of them, so the invoices that still name one are left
  // over from a delete that did not finish.
  std::vector<std::int32_t> slots;
  std::vector<bool> leftOver(static_cast<std::size_t>(kMaxRecords));
  for (std::size_t i = 0; i < added.size(); ++i) {
    const std::int32_t slot =
        i < freeSlots_.size() ? freeSlots_[i] : count_ + static_cast<std::int32_t>(i - freeSlots_.size());
    slots.push_back(slot);
    leftOver[static_cast<std::size_t>(slot)] = true;
  }
  if (const Status cascade = PlanInvoiceDeletionsOfClients(books_, leftOver, changes); !cascade.IsOk())
    return cascade;
  // Each record is made from its texts only as it is written.
  changes.AddMade(books_.clientFile, ClientRecord::kSize, std::move(slots),
                  [kept = std::shared_ptr<const Kept>(kept_), widths = FieldWidths()](std::size_t i,
                                                                                    std::span<std::uint8_t> image) {
                    // The image is zero bytes; each field's text goes at its
                    // offset, as Encode lays the fields out one after another.
                    std::string_view key = kept->keys[kept->added[i]];
                    std::size_t offset = 0;
                    for (const std::size_t width : widths) {
                      const std::size_t end = key.find('\0');
                      const std::string_view text = key.substr(0, end);
                      std::copy_n(text.data(), std::min(text.size(), width - 1), image.data() + offset);
                      key.remove_prefix(std::min(key.size(), end + 1));
                      offset += width;
                    }
                  });
  return Status::Success();
}

ClientAdditions PlanClientAdditions(const Books& books, std::span<const ClientRecord> clients) {
  ClientAdditions plan;
  auto planner = std::make_unique<ClientAdditionPlanner>(books);
  plan.status = planner->FileStatus();
  plan.room = planner->Room();
  if (!plan.status.IsOk()) return plan;
  bool full = false;
  for (const ClientRecord& client : clients) {
    switch (planner->Add(client)) {
      case ClientAdditionPlanner::Verdict::Added:
        break;
      case ClientAdditionPlanner::Verdict::Skipped:
        break;
      case ClientAdditionPlanner::Verdict::NoRoom:
        full = true;
        ++plan.added;
        break;
    }
  }
  plan.added += planner->Added();
  plan.skipped = planner->Skipped();
  if (full) {
    plan.status = Status::FileFull(books.clientFile);
    return plan;
  }
  plan.status = planner->Plan(plan.changes);
  return plan;
}

}  // namespace store
