/*
 * Reads the client file once into one string of names and companies, and answers lookups by client
 * number from memory. The constructor fills text_ and one slot per record, so a slot's position is
 * the client number. Find turns a number into views of that string, Read copies what Find gives,
 * and Prefetch warms the same bytes. The views point into text_, so they hold only while the index
 * lives. A file that does not open leaves slots_ empty, and Find then returns false.
 */
#include "store/client_names.h"

#include "store/books.h"
#include "store/record_file.h"
#include "store/records.h"

namespace store {
namespace {

std::string_view FieldText(const std::uint8_t* field, std::size_t width) {
  const char* text = reinterpret_cast<const char*>(field);
  std::size_t length = 0;
  while (length < width && text[length] != '\0') ++length;
  return std::string_view(text, length);
}

}  // namespace

ClientNameIndex::ClientNameIndex(const Books& books) {
  const RecordFile file = RecordFile::Open(books.clientFile, RecordFile::Access::Read);
  if (!file.IsOpen()) return;
  const std::int32_t count = file.RecordCount(ClientRecord::kSize);
  slots_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  ScanRecords<ClientRecord>(file, count, [&](std::int32_t, ConstRecordImage<ClientRecord> image) {
    const std::string_view name = FieldText(image.data() + kClientNameOffset, sizeof ClientRecord::Name);
    const std::string_view company = FieldText(image.data() + kClientCompanyOffset, sizeof ClientRecord::Company);
    slots_.push_back({static_cast<std::uint32_t>(text_.size()), static_cast<std::uint8_t>(name.size()),
                      static_cast<std::uint8_t>(company.size())});
    text_ += name;
    text_ += company;
    return true;
  });
}

void ClientNameIndex::Read(std::int16_t clientNumber, ClientNames& names) const {
  ClientNameView found;
  if (!Find(clientNumber, found)) return;
  names.name = found.name;
  names.company = found.company;
}

bool ClientNameIndex::Find(std::int16_t clientNumber, ClientNameView& names) const {
  if (slots_.empty()) return false;
  const bool inFile = clientNumber >= 0 && static_cast<std::size_t>(clientNumber) < slots_.size();
  // Any number outside the file falls back to the last slot: with 3 slots, both 3 and -1 give slot
  // 2.
  const Slot& slot = inFile ? slots_[static_cast<std::size_t>(clientNumber)] : slots_.back();
  const std::string_view text(text_);
  names.name = text.substr(slot.at, slot.nameLength);
  names.company = text.substr(slot.at + slot.nameLength, slot.companyLength);
  return true;
}

void ClientNameIndex::Prefetch(std::int16_t clientNumber) const {
  if (clientNumber < 0 || static_cast<std::size_t>(clientNumber) >= slots_.size()) return;
  const Slot& slot = slots_[static_cast<std::size_t>(clientNumber)];
  const char* text = text_.data() + slot.at;
  __builtin_prefetch(text);
  // The two texts may cross a cache line, so their last byte is fetched as well.
  __builtin_prefetch(text + slot.nameLength + slot.companyLength - 1);
}

}  // namespace store
