#include "store/client_names.h"

#include "store/data_files.h"
#include "store/record_file.h"
#include "store/records.h"

namespace store {
namespace {

std::string FieldText(const std::uint8_t* field, std::size_t width) {
  const char* text = reinterpret_cast<const char*>(field);
  std::size_t length = 0;
  while (length < width && text[length] != '\0') ++length;
  return std::string(text, length);
}

}  // namespace

ClientNameIndex::ClientNameIndex() {
  const RecordFile file = RecordFile::Open(ProgramDataFiles().clientFile, RecordFile::Access::Read);
  if (!file.IsOpen()) return;
  const std::int32_t count = file.RecordCount(ClientRecord::kSize);
  slots_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  ScanRecords<ClientRecord>(file, count, [&](std::int32_t, ConstRecordImage<ClientRecord> image) {
    slots_.push_back({FieldText(image.data() + kClientNameOffset, sizeof ClientRecord::Name),
                      FieldText(image.data() + kClientCompanyOffset, sizeof ClientRecord::Company)});
    return true;
  });
}

void ClientNameIndex::Read(std::int16_t clientNumber, ClientNames& names) const {
  if (slots_.empty()) return;
  const bool inFile = clientNumber >= 0 && static_cast<std::size_t>(clientNumber) < slots_.size();
  names = inFile ? slots_[static_cast<std::size_t>(clientNumber)] : slots_.back();
}

}  // namespace store
