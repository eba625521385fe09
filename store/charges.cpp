// Reading, writing and deleting charges, and keeping each invoice's
// Positions 0 to n - 1 when charges go.
#include "store/charges.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>

#include "store/cascade.h"
#include "store/coding.h"
#include "store/data_files.h"
#include "store/record_ops.h"

namespace store {
namespace {

using ChargeImage = std::array<std::uint8_t, ChargeRecord::kSize>;

// A charge record to be rewritten with a new image.
struct ChargeChange {
  std::int32_t at = 0;
  ChargeImage image{};
};

const std::string& ChargePath() { return ProgramDataFiles().chargeFile; }

std::int16_t InvoiceOf(const std::uint8_t* image) {
  return DecodeInt16(image + kChargeInvoiceIndexOffset);
}
std::int16_t PositionOf(const std::uint8_t* image) {
  return DecodeInt16(image + kChargePositionOffset);
}
void SetPosition(std::uint8_t* image, std::int16_t position) {
  EncodeInt16(image + kChargePositionOffset, position);
}

// Writes the changed records, given in file order. Records that follow each
// other in the file go out in one write; every record is written whole.
Status WriteChanges(RecordFile& file, const std::vector<ChargeChange>& changes) {
  std::vector<std::uint8_t> run;
  for (std::size_t first = 0; first < changes.size();) {
    std::size_t end = first + 1;
    while (end < changes.size() && changes[end].at == changes[end - 1].at + 1) ++end;
    run.clear();
    for (std::size_t i = first; i < end; ++i) {
      run.insert(run.end(), changes[i].image.begin(), changes[i].image.end());
    }
    const Status written = file.Write(std::int64_t{changes[first].at} * ChargeRecord::kSize, run);
    if (!written.IsOk()) return written;
    first = end;
  }
  return Status::Success();
}

// The charges of invoiceIndex behind `position`, each with its Position
// lowered by one.
Status CollectGapChanges(const RecordFile& file, std::int16_t position, std::int16_t invoiceIndex,
                         std::vector<ChargeChange>& changes) {
  const ScanEnd end = ScanRecords<ChargeRecord>(
      file, file.RecordCount(ChargeRecord::kSize),
      [&](std::int32_t at, ConstRecordImage<ChargeRecord> image) {
        if (InvoiceOf(image.data()) == invoiceIndex && PositionOf(image.data()) > position) {
          ChargeChange& change = changes.emplace_back();
          change.at = at;
          std::copy(image.begin(), image.end(), change.image.begin());
          SetPosition(change.image.data(), static_cast<std::int16_t>(PositionOf(image.data()) - 1));
        }
        return true;
      });
  return end.readFailed ? Status::IoError(file.Path(), EIO) : Status::Success();
}

// The charges of one invoice in file order become deleted one after another,
// each deletion lowering the Positions of the invoice's remaining charges
// behind it. Each deleted slot keeps the Position it had when it was
// deleted, so the file ends up byte for byte as it would after a DeleteCharge
// of each in turn.
void DeleteInOrder(std::int16_t invoiceIndex, std::span<ChargeChange> charges_of_one_invoice) {
  // Deleting the "charges" of invoice -1 leaves each of them still matching
  // -1, so every one of them, not only those behind, takes part in each gap.
  const bool allRemain = invoiceIndex == kDeletedCharge;
  for (std::size_t j = 0; j < charges_of_one_invoice.size(); ++j) {
    std::uint8_t* deleted = charges_of_one_invoice[j].image.data();
    const std::int16_t gap = PositionOf(deleted);
    MarkChargeDeleted(RecordImage<ChargeRecord>(deleted, ChargeRecord::kSize));
    for (std::size_t m = allRemain ? 0 : j + 1; m < charges_of_one_invoice.size(); ++m) {
      std::uint8_t* other = charges_of_one_invoice[m].image.data();
      const std::int16_t p = PositionOf(other);
      if (p > gap) SetPosition(other, static_cast<std::int16_t>(p - 1));
    }
  }
}

}  // namespace

void ReadCharge(std::int16_t chargeIndex, ChargeRecord& record) {
  ReadRecordAt(ChargePath(), chargeIndex, record, PastEndIndex::LastRead);
}

Status PrepareNewCharge(ChargeRecord& record) {
  return PrepareNewRecord(ChargePath(), record, IsDeletedCharge);
}

Status WriteCharge(std::int16_t chargeIndex, const ChargeRecord& record) {
  return WriteRecordAt(ChargePath(), chargeIndex, record);
}

Status DeleteCharge(std::int16_t chargeIndex, std::int16_t invoiceIndex) {
  const std::string& path = ChargePath();
  if (chargeIndex < 0) return Status::IoError(path, EINVAL);
  RecordFile file = RecordFile::Open(path, RecordFile::Access::Update);
  if (!file.IsOpen()) return file.OpenFailure();
  if (chargeIndex >= file.RecordCount(ChargeRecord::kSize)) return Status::Success();

  ChargeImage image;
  if (!file.Read(std::int64_t{chargeIndex} * ChargeRecord::kSize, image)) {
    return Status::IoError(path, EIO);
  }
  const std::int16_t position = PositionOf(image.data());
  MarkChargeDeleted(image);
  Status status = WriteImage<ChargeRecord>(file, chargeIndex, image);
  // Close the gap only once the charge is gone: lowering the lines behind a
  // charge that is still there would give two lines one Position.
  std::vector<ChargeChange> gap;
  if (status.IsOk()) status = CollectGapChanges(file, position, invoiceIndex, gap);
  if (status.IsOk()) status = WriteChanges(file, gap);
  return file.FlushAfter(status);
}

Status CloseChargeGap(std::int16_t position, std::int16_t invoiceIndex) {
  std::vector<ChargeChange> gap;
  {
    const RecordFile file = RecordFile::Open(ChargePath(), RecordFile::Access::Read);
    if (!file.IsOpen()) return Status::Success();  // reads as empty: no gap
    const Status read = CollectGapChanges(file, position, invoiceIndex, gap);
    if (!read.IsOk()) return read;
  }
  if (gap.empty()) return Status::Success();
  RecordFile file = RecordFile::Open(ChargePath(), RecordFile::Access::Update);
  if (!file.IsOpen()) return file.OpenFailure();
  return file.FlushAfter(WriteChanges(file, gap));
}

Status DeleteInvoiceCharges(std::int16_t invoiceIndex) {
  return DeleteChargesOfInvoices(std::span(&invoiceIndex, 1));
}

Status DeleteChargesOfInvoices(std::span<const std::int16_t> invoiceIndexes) {
  ChangeSet changes;
  const Status planned = PlanChargeDeletions(invoiceIndexes, changes);
  if (!planned.IsOk()) return planned;
  return changes.Apply();
}

Status PlanChargeDeletions(std::span<const std::int16_t> invoiceIndexes, ChangeSet& changes) {
  const std::string& path = ChargePath();
  auto wanted = std::make_unique<std::bitset<65536>>();
  for (const std::int16_t index : invoiceIndexes) wanted->set(static_cast<std::uint16_t>(index));

  std::vector<ChargeChange> doomed;
  {
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    if (!file.IsOpen()) return Status::Success();  // reads as empty: no charges
    const ScanEnd end = ScanRecords<ChargeRecord>(
        file, file.RecordCount(ChargeRecord::kSize),
        [&](std::int32_t at, ConstRecordImage<ChargeRecord> image) {
          if (wanted->test(static_cast<std::uint16_t>(InvoiceOf(image.data())))) {
            ChargeChange& change = doomed.emplace_back();
            change.at = at;
            std::copy(image.begin(), image.end(), change.image.begin());
          }
          return true;
        });
    if (end.readFailed) return Status::IoError(path, EIO);
  }

  // Group by invoice, each group in file order, and delete group by group.
  std::stable_sort(doomed.begin(), doomed.end(), [](const ChargeChange& a, const ChargeChange& b) {
    return InvoiceOf(a.image.data()) < InvoiceOf(b.image.data());
  });
  for (auto first = doomed.begin(); first != doomed.end();) {
    const std::int16_t invoice = InvoiceOf(first->image.data());
    const auto last = std::find_if(first, doomed.end(), [invoice](const ChargeChange& c) {
      return InvoiceOf(c.image.data()) != invoice;
    });
    DeleteInOrder(invoice, std::span(first, last));
    first = last;
  }
  std::sort(doomed.begin(), doomed.end(),
            [](const ChargeChange& a, const ChargeChange& b) { return a.at < b.at; });
  for (const ChargeChange& change : doomed) {
    changes.Add<ChargeRecord>(path, change.at, change.image);
  }
  return Status::Success();
}

Status SwapChargePositions(std::int16_t firstCharge, std::int16_t secondCharge) {
  const std::string& path = ChargePath();
  RecordFile file = RecordFile::Open(path, RecordFile::Access::Update);
  if (!file.IsOpen()) return file.OpenFailure();
  const std::int32_t count = file.RecordCount(ChargeRecord::kSize);
  const auto inFile = [count](std::int16_t index) { return index >= 0 && index < count; };
  if (!inFile(firstCharge) || !inFile(secondCharge)) return Status::IoError(path, EINVAL);

  ChargeImage first;
  ChargeImage second;
  if (!file.Read(std::int64_t{firstCharge} * ChargeRecord::kSize, first) ||
      !file.Read(std::int64_t{secondCharge} * ChargeRecord::kSize, second)) {
    return Status::IoError(path, EIO);
  }
  const std::int16_t firstPosition = PositionOf(first.data());
  SetPosition(first.data(), PositionOf(second.data()));
  SetPosition(second.data(), firstPosition);
  Status status = WriteImage<ChargeRecord>(file, firstCharge, first);
  if (status.IsOk()) status = WriteImage<ChargeRecord>(file, secondCharge, second);
  return file.FlushAfter(status);
}

}  // namespace store
