/*
 * Binds the general record operations to the standard charge file of the books. A new charge is
 * prepared first, which sets its Index to the end of the file, and then written at that position;
 * the list is built by one scan over the whole file.
 */
#include "store/standard_charges.h"

#include "store/books.h"
#include "store/record_ops.h"

namespace store {
void ReadStandardCharge(const Books& books, std::int16_t standardChargeIndex, ChargeRecord& record) {
  ReadRecordAt(books.standardChargesFile, standardChargeIndex, record, PastEndIndex::LastRead);
}

Status PrepareNewStandardCharge(const Books& books, ChargeRecord& record) {
  return PrepareRecordAtEnd(books.standardChargesFile, record);
}

Status WriteStandardCharge(const Books& books, std::int16_t standardChargeIndex, const ChargeRecord& record) {
  return WriteRecordAt(books, books.standardChargesFile, standardChargeIndex, record);
}

std::vector<ChargeRecord> StandardCharges(const Books& books) {
  std::vector<ChargeRecord> charges;
  const RecordFile file = RecordFile::Open(books.standardChargesFile, RecordFile::Access::Read);
  if (!file.IsOpen()) return charges;
  ScanRecords<ChargeRecord>(file, file.RecordCount(ChargeRecord::kSize),
                            [&](std::int32_t position, ConstRecordImage<ChargeRecord> image) {
                              // Decoded straight into its place in the vector, which spares a copy
                              // of the record.
                              ChargeRecord& charge = charges.emplace_back();
                              Decode(image, charge);
                              // Decode leaves Index alone, so it is set here from the scan's
                              // position.
                              charge.Index = static_cast<std::int16_t>(position);
                              return true;
                            });
  return charges;
}

}  // namespace store
