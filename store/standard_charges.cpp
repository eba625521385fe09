/*
 * Reads, appends and lists the standard charges by handing the shared record operations one path,
 * fetched from ProgramDataFiles() on each call. Adding one takes two calls:
 * PrepareNewStandardCharge sets the Index to the end of the file, and WriteStandardCharge then
 * stores the record at that position. Nothing is kept here between calls.
 */
#include "store/standard_charges.h"

#include "store/data_files.h"
#include "store/record_ops.h"

namespace store {
namespace {

const std::string& StandardChargePath() { return ProgramDataFiles().standardChargesFile; }

}  // namespace

void ReadStandardCharge(std::int16_t standardChargeIndex, ChargeRecord& record) {
  ReadRecordAt(StandardChargePath(), standardChargeIndex, record, PastEndIndex::LastRead);
}

Status PrepareNewStandardCharge(ChargeRecord& record) {
  return PrepareRecordAtEnd(StandardChargePath(), record);
}

Status WriteStandardCharge(std::int16_t standardChargeIndex, const ChargeRecord& record) {
  return WriteRecordAt(StandardChargePath(), standardChargeIndex, record);
}

std::vector<ChargeRecord> StandardCharges() {
  std::vector<ChargeRecord> charges;
  const RecordFile file = RecordFile::Open(StandardChargePath(), RecordFile::Access::Read);
  if (!file.IsOpen()) return charges;
  ScanRecords<ChargeRecord>(file, file.RecordCount(ChargeRecord::kSize),
                            [&](std::int32_t position, ConstRecordImage<ChargeRecord> image) {
                              ChargeRecord& charge = charges.emplace_back();
                              Decode(image, charge);
                              // The image holds no Index and Decode leaves the field alone, so the
                              // position is set here. Positions run from 0 to 32766, which the
                              // 16-bit cast keeps whole.
                              charge.Index = static_cast<std::int16_t>(position);
                              return true;
                            });
  return charges;
}

}  // namespace store
