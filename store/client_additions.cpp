#include "store/client_additions.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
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
  for (const std::span<const char> field : ClientFields(client)) {
    key.append(field.data(), strnlen(field.data(), field.size()));
    key += '\0';
  }
  return key;
}

bool IsMissing(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

ClientAdditions PlanClientAdditions(const Books& books, std::span<const ClientRecord> clients) {
  ClientAdditions plan;
  const std::string& path = books.clientFile;
  std::unordered_set<std::string> present;
  std::vector<std::int32_t> freeSlots;
  std::int32_t count = 0;
  {
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    // A client file not made yet holds no clients; one that is there is read.
    if (!file.IsOpen() && !IsMissing(path)) {
      plan.status = file.OpenFailure();
      return plan;
    }
    if (file.IsOpen()) {
      count = file.RecordCount(ClientRecord::kSize);
      ClientRecord record;
      const ScanEnd end =
          ScanRecords<ClientRecord>(file, count, [&](std::int32_t position, ConstRecordImage<ClientRecord> image) {
            if (IsFreeClientSlot(image)) freeSlots.push_back(position);
            if (!IsDeletedClient(image)) {
              Decode(image, record);
              present.insert(FieldsKey(record));
            }
            return true;
          });
      if (end.readFailed) {
        plan.status = Status::IoError(path, EIO);
        return plan;
      }
    }
  }
  plan.room = static_cast<std::int32_t>(freeSlots.size()) + (kMaxRecords - count);
  std::vector<const ClientRecord*> added;
  for (const ClientRecord& client : clients) {
    if (present.insert(FieldsKey(client)).second) {
      added.push_back(&client);
    } else {
      ++plan.skipped;
    }
  }
  plan.added = static_cast<std::int32_t>(added.size());
  if (plan.added > plan.room) {
    plan.status = Status::FileFull(path);
    return plan;
  }
  if (added.empty()) return plan;
  // Free slots first, in file order, then the end of the file. No live
  // client has any of them, so the invoices that still name one are left
  // over from a delete that did not finish.
  std::vector<std::int32_t> slots;
  std::vector<bool> leftOver(static_cast<std::size_t>(kMaxRecords));
  for (std::size_t i = 0; i < added.size(); ++i) {
    const std::int32_t slot =
        i < freeSlots.size() ? freeSlots[i] : count + static_cast<std::int32_t>(i - freeSlots.size());
    slots.push_back(slot);
    leftOver[static_cast<std::size_t>(slot)] = true;
  }
  plan.status = PlanInvoiceDeletionsOfClients(books, leftOver, plan.changes);
  if (!plan.status.IsOk()) return plan;
  std::uint8_t image[ClientRecord::kSize];
  for (std::size_t i = 0; i < added.size(); ++i) {
    ClientRecord fresh;
    for (std::size_t f = 0; f < kClientTextFields; ++f) {
      const std::span<const char> from = ClientFields(*added[i])[f];
      const std::span<char> to = ClientFields(fresh)[f];
      std::copy_n(from.data(), strnlen(from.data(), from.size() - 1), to.data());
    }
    Encode(fresh, RecordImage<ClientRecord>(image, ClientRecord::kSize));
    plan.changes.Add<ClientRecord>(path, slots[i], ConstRecordImage<ClientRecord>(image, ClientRecord::kSize));
  }
  return plan;
}

}  // namespace store
