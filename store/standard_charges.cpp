#include "store/standard_charges.h"

#include "store/data_files.h"
#include "store/record_ops.h"

namespace store {
namespace {

const std::string& StandardChargePath() { return ProgramDataFiles().StandardChargesFile; }

}  // namespace

void ReadStandardCharge(std::int16_t standard_charge_index, ChargeRecord& record) {
  ReadRecordAt(StandardChargePath(), standard_charge_index, record, PastEndIndex::LastRead);
}

Status PrepareNewStandardCharge(ChargeRecord& record) {
  return PrepareRecordAtEnd(StandardChargePath(), record);
}

Status WriteStandardCharge(std::int16_t standard_charge_index, const ChargeRecord& record) {
  return WriteRecordAt(StandardChargePath(), standard_charge_index, record);
}

std::vector<ChargeRecord> StandardCharges() {
  std::vector<ChargeRecord> charges;
  const RecordFile file = RecordFile::Open(StandardChargePath(), RecordFile::Access::Read);
  if (!file.IsOpen()) return charges;
  ScanRecords<ChargeRecord>(file, file.RecordCount(ChargeRecord::kSize),
                            [&](std::int32_t position, ConstRecordImage<ChargeRecord> image) {
                              ChargeRecord& charge = charges.emplace_back();
                              Decode(image, charge);
                              charge.Index = static_cast<std::int16_t>(position);
                              return true;
                            });
  return charges;
}

}  // namespace store
