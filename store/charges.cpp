// Reading, writing and deleting charges, and keeping each invoice's
// Positions 0 to n - 1 when charges go.
#include "store/charges.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cerrno>

#include "store/cascade.h"
#include "store/coding.h"
#include "store/books.h"
#include "store/record_ops.h"
#include "store/record_picks.h"
#include "store/invariant.h"

namespace store {
namespace {

using ChargeImage = std::array<std::uint8_t, ChargeRecord::kSize>;

// A charge picked to be changed: its invoice, its position in the file and
// where RecordPicks keeps its copy.
struct PickedCharge {
  std::int16_t invoice = 0;
  std::int32_t at = 0;
  std::size_t image = 0;
};


std::int16_t InvoiceOf(const std::uint8_t* image) {
  return DecodeInt16(image + kChargeInvoiceIndexOffset);
}
std::int16_t PositionOf(const std::uint8_t* image) {
  return DecodeInt16(image + kChargePositionOffset);
}
void SetPosition(std::uint8_t* image, std::int16_t position) {
  EncodeInt16(image + kChargePositionOffset, position);
}

// A line's deletion as it goes to the disk: the deleted charge first, with
// the lines behind it that go out in the same write, then the other lines.
// No line moves up before the charge is gone: two lines with one Position
// would hide one of them.
struct GapPicks {
  RecordPicks first{ChargeRecord::kSize};
  RecordPicks rest{ChargeRecord::kSize};

  // Both, in that order, as one change.
  Status Apply(const Books& books) const {
    ChangeSet changes;
    first.AddTo(books.chargeFile, changes);
    rest.AddTo(books.chargeFile, changes);
    return changes.Apply(books);
  }
};

// Picks the charges of invoiceIndex behind `position`, each with its
// Position lowered by one, and the charge at `deleted` (-1: none) marked
// deleted.
Status PickGap(const RecordFile& file, std::int16_t position, std::int16_t invoiceIndex,
               std::int32_t deleted, GapPicks& picks) {
  constexpr std::size_t size = ChargeRecord::kSize;
  bool inFirst = false;  // lines still join the deleted charge's write
  const ScanEnd end = ScanBlocks<ChargeRecord>(
      file, 0, file.RecordCount(size), [&](std::int32_t first, std::span<const std::uint8_t> block) {
        const auto n = static_cast<std::int32_t>(block.size() / size);
        for (std::int32_t i = 0; i < n; ++i) {
          const std::int32_t at = first + i;
          const std::uint8_t* image = block.data() + static_cast<std::size_t>(i) * size;
          if (at == deleted) {
            picks.rest.Break();  // its old bytes are no filler of another write
            MarkChargeDeleted(RecordImage<ChargeRecord>(picks.first.Image(picks.first.Pick(first, block, at)), size));
            inFirst = true;
          } else if (InvoiceOf(image) == invoiceIndex && PositionOf(image) > position) {
            inFirst = inFirst && picks.first.Joins(first, at);
            RecordPicks& into = inFirst ? picks.first : picks.rest;
            SetPosition(into.Image(into.Pick(first, block, at)), static_cast<std::int16_t>(PositionOf(image) - 1));
          }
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
void DeleteInOrder(std::int16_t invoiceIndex, std::span<const PickedCharge> chargesOfOneInvoice,
                   RecordPicks& picks) {
  // Deleting the "charges" of invoice -1 leaves each of them still matching
  // -1, so every one of them, not only those behind, takes part in each gap.
  const bool allRemain = invoiceIndex == kDeletedCharge;
  for (std::size_t j = 0; j < chargesOfOneInvoice.size(); ++j) {
    STORE_INVARIANT(chargesOfOneInvoice[j].invoice == invoiceIndex);
    std::uint8_t* deleted = picks.Image(chargesOfOneInvoice[j].image);
    const std::int16_t gap = PositionOf(deleted);
    MarkChargeDeleted(RecordImage<ChargeRecord>(deleted, ChargeRecord::kSize));
    for (std::size_t m = allRemain ? 0 : j + 1; m < chargesOfOneInvoice.size(); ++m) {
      std::uint8_t* other = picks.Image(chargesOfOneInvoice[m].image);
      const std::int16_t p = PositionOf(other);
      if (p > gap) SetPosition(other, static_cast<std::int16_t>(p - 1));
    }
  }
}

}  // namespace

void ReadCharge(const Books& books, std::int16_t chargeIndex, ChargeRecord& record) {
  ReadRecordAt(books.chargeFile, chargeIndex, record, PastEndIndex::LastRead);
}

Status PrepareNewCharge(const Books& books, ChargeRecord& record) {
  return PrepareNewRecord(books.chargeFile, record, IsDeletedCharge);
}

Status WriteCharge(const Books& books, std::int16_t chargeIndex, const ChargeRecord& record) {
  return WriteRecordAt(books, books.chargeFile, chargeIndex, record);
}

Status DeleteCharge(const Books& books, std::int16_t chargeIndex, std::int16_t invoiceIndex) {
  const std::string& path = books.chargeFile;
  if (chargeIndex < 0) return Status::IoError(path, EINVAL);
  GapPicks gap;
  {
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    if (!file.IsOpen()) return file.OpenFailure();
    if (chargeIndex >= file.RecordCount(ChargeRecord::kSize)) return Status::Success();
    ChargeImage image;
    if (!file.Read(OffsetOf(chargeIndex, ChargeRecord::kSize), image)) {
      return Status::IoError(path, EIO);
    }
    const Status read = PickGap(file, PositionOf(image.data()), invoiceIndex, chargeIndex, gap);
    if (!read.IsOk()) return read;
  }
  return gap.Apply(books);
}

Status CloseChargeGap(const Books& books, std::int16_t position, std::int16_t invoiceIndex) {
  GapPicks gap;
  {
    const RecordFile file = RecordFile::Open(books.chargeFile, RecordFile::Access::Read);
    if (!file.IsOpen()) return Status::Success();  // reads as empty: no gap
    const Status read = PickGap(file, position, invoiceIndex, -1, gap);
    if (!read.IsOk()) return read;
  }
  if (gap.rest.Empty()) return Status::Success();
  return gap.Apply(books);
}

Status DeleteInvoiceCharges(const Books& books, std::int16_t invoiceIndex) {
  return DeleteChargesOfInvoices(books, std::span(&invoiceIndex, 1));
}

Status DeleteChargesOfInvoices(const Books& books, std::span<const std::int16_t> invoiceIndexes) {
  ChangeSet changes;
  const Status planned = PlanChargeDeletions(books, invoiceIndexes, changes);
  if (!planned.IsOk()) return planned;
  return changes.Apply(books);
}

Status PlanChargeDeletions(const Books& books, std::span<const std::int16_t> invoiceIndexes, ChangeSet& changes) {
  constexpr std::size_t size = ChargeRecord::kSize;
  const std::string& path = books.chargeFile;
  auto wanted = std::make_unique<std::bitset<65536>>();
  for (const std::int16_t index : invoiceIndexes) wanted->set(static_cast<std::uint16_t>(index));

  RecordPicks picks(size);
  std::vector<PickedCharge> doomed;
  {
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    if (!file.IsOpen()) return Status::Success();  // reads as empty: no charges
    const ScanEnd end = ScanBlocks<ChargeRecord>(
        file, 0, file.RecordCount(size), [&](std::int32_t first, std::span<const std::uint8_t> block) {
          const auto n = static_cast<std::int32_t>(block.size() / size);
          for (std::int32_t i = 0; i < n; ++i) {
            const std::int16_t invoice = InvoiceOf(block.data() + static_cast<std::size_t>(i) * size);
            if (wanted->test(static_cast<std::uint16_t>(invoice))) {
              doomed.push_back({invoice, first + i, picks.Pick(first, block, first + i)});
            }
          }
          return true;
        });
    if (end.readFailed) return Status::IoError(path, EIO);
  }

  // Group by invoice, each group in file order, and delete group by group.
  std::stable_sort(doomed.begin(), doomed.end(),
                   [](const PickedCharge& a, const PickedCharge& b) { return a.invoice < b.invoice; });
  for (auto first = doomed.begin(); first != doomed.end();) {
    const std::int16_t invoice = first->invoice;
    const auto last = std::find_if(first, doomed.end(),
                                   [invoice](const PickedCharge& c) { return c.invoice != invoice; });
    DeleteInOrder(invoice, std::span(first, last), picks);
    first = last;
  }
  picks.AddTo(path, changes);
  return Status::Success();
}

Status SwapChargePositions(const Books& books, std::int16_t firstCharge, std::int16_t secondCharge) {
  const std::string& path = books.chargeFile;
  ChargeImage first;
  ChargeImage second;
  {
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    if (!file.IsOpen()) return file.OpenFailure();
    const std::int32_t count = file.RecordCount(ChargeRecord::kSize);
    const auto inFile = [count](std::int16_t index) { return index >= 0 && index < count; };
    if (!inFile(firstCharge) || !inFile(secondCharge)) return Status::IoError(path, EINVAL);
    if (!file.Read(OffsetOf(firstCharge, ChargeRecord::kSize), first) ||
        !file.Read(OffsetOf(secondCharge, ChargeRecord::kSize), second)) {
      return Status::IoError(path, EIO);
    }
  }
  const std::int16_t firstPosition = PositionOf(first.data());
  SetPosition(first.data(), PositionOf(second.data()));
  SetPosition(second.data(), firstPosition);
  ChangeSet changes;
  changes.Add<ChargeRecord>(path, firstCharge, ConstRecordImage<ChargeRecord>(first.data(), ChargeRecord::kSize));
  changes.Add<ChargeRecord>(path, secondCharge, ConstRecordImage<ChargeRecord>(second.data(), ChargeRecord::kSize));
  return changes.Apply(books);
}

}  // namespace store
