/*
 * Reads, prepares, writes, deletes and lists invoices; an operation that needs the invoice file
 * opens it for itself, and nothing is kept between calls. Work on one record goes through the
 * shared templates in record_ops.h. Deletion instead gathers marked copies of the invoices, then
 * the deletions of their charges, in one ChangeSet, and applies the set only when both parts are
 * complete.
 */
#include "store/invoices.h"

#include <algorithm>
#include <cerrno>

#include "store/cascade.h"
#include "store/data_files.h"
#include "store/record_ops.h"
#include "store/record_picks.h"

namespace store {
namespace {

const std::string& InvoicePath() { return ProgramDataFiles().invoiceFile; }

}  // namespace

void ReadInvoice(std::int16_t invoiceIndex, InvoiceRecord& record) {
  ReadRecordAt(InvoicePath(), invoiceIndex, record, PastEndIndex::RecordCount);
}

// The slot is found but not reserved: until a record is written there, another call finds the same
// one.
Status PrepareNewInvoice(InvoiceRecord& record) {
  return PrepareNewRecord(InvoicePath(), record, IsDeletedInvoice);
}

Status WriteInvoice(std::int16_t invoiceIndex, const InvoiceRecord& record) {
  return WriteRecordAt(InvoicePath(), invoiceIndex, record);
}

Status DeleteInvoice(std::int16_t invoiceIndex) {
  return DeleteInvoices(std::span(&invoiceIndex, 1));
}

Status DeleteInvoices(std::span<const std::int16_t> invoiceIndexes) {
  const std::string& path = InvoicePath();
  if (invoiceIndexes.empty()) return Status::Success();
  // One negative index refuses the whole list before the file is opened, so no part of it is
  // deleted.
  if (std::any_of(invoiceIndexes.begin(), invoiceIndexes.end(),
                  [](std::int16_t index) { return index < 0; })) {
    return Status::IoError(path, EINVAL);
  }
  constexpr std::size_t size = InvoiceRecord::kSize;
  // The scan below goes forward once, so the indexes must ascend without repeats; a repeated one
  // would start a second run for the same record.
  std::vector<std::int16_t> inFileOrder(invoiceIndexes.begin(), invoiceIndexes.end());
  std::sort(inFileOrder.begin(), inFileOrder.end());
  inFileOrder.erase(std::unique(inFileOrder.begin(), inFileOrder.end()), inFileOrder.end());
  ChangeSet changes;
  {
    // An invoice file that cannot be opened is reported, and the lines stay.
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    if (!file.IsOpen()) return file.OpenFailure();
    // Indexes past the end name no slot and nothing is written there. The
    // listed invoices are read in the blocks from the first to the last.
    const std::int32_t count = file.RecordCount(size);
    // With indexes 7, 3, 3, 900 and 500 records, the sorted list is 3, 7, 900; inFile points at
    // 900, and positions 3 to 7 are scanned.
    const auto inFile = std::lower_bound(inFileOrder.begin(), inFileOrder.end(), count);
    RecordPicks picks(size);
    if (inFile != inFileOrder.begin()) {
      auto next = inFileOrder.begin();
      const ScanEnd end = ScanBlocks<InvoiceRecord>(
          file, inFileOrder.front(), inFile[-1] + 1,
          [&](std::int32_t first, std::span<const std::uint8_t> block) {
            const auto blockEnd = static_cast<std::int32_t>(first + block.size() / size);
            // next carries over from block to block, so each block takes up the list where the
            // previous one stopped.
            for (; next != inFile && *next < blockEnd; ++next) {
              // The mark is set at once because the next Pick may move the kept bytes and leave
              // this pointer dangling.
              MarkInvoiceDeleted(RecordImage<InvoiceRecord>(picks.Image(picks.Pick(first, block, *next)), size));
            }
            return true;
          });
      if (end.readFailed) return Status::IoError(path, EIO);
    }
    picks.AddTo(path, changes);
  }
  // The lines go after their invoices: an invoice whose deletion failed keeps them.
  const Status planned = PlanChargeDeletions(invoiceIndexes, changes);
  // Returning here drops the invoice changes too, since they are only gathered until Apply.
  if (!planned.IsOk()) return planned;
  return changes.Apply();
}

std::vector<InvoiceSummary> LiveInvoices() {
  std::vector<InvoiceSummary> invoices;
  const RecordFile file = RecordFile::Open(InvoicePath(), RecordFile::Access::Read);
  if (!file.IsOpen()) return invoices;
  const std::int32_t count = file.RecordCount(InvoiceRecord::kSize);
  invoices.reserve(static_cast<std::size_t>(count));
  ScanRecords<InvoiceRecord>(file, count,
                             [&](std::int32_t position, ConstRecordImage<InvoiceRecord> image) {
                               if (!IsDeletedInvoice(image)) {
                                 InvoiceSummary& invoice = invoices.emplace_back();
                                 DecodeSummary(image, invoice);
                                 // The image does not hold its own position, so Index comes from
                                 // the scan.
                                 invoice.Index = static_cast<std::int16_t>(position);
                               }
                               return true;
                             });
  return invoices;
}

}  // namespace store
