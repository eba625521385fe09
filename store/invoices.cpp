/*
 * Reads, writes and deletes the records of the invoice file. Single reads and writes go straight
 * to the record functions, while deletions are collected in one ChangeSet, the marked invoices
 * first and their charges after, and reach the disk only with Apply at the end. Every earlier
 * return from DeleteInvoices therefore leaves both files as they were.
 */
#include "store/invoices.h"

#include <algorithm>
#include <cerrno>

#include "store/cascade.h"
#include "store/books.h"
#include "store/record_ops.h"
#include "store/record_picks.h"

namespace store {
namespace {


}  // namespace

void ReadInvoice(const Books& books, std::int16_t invoiceIndex, InvoiceRecord& record) {
  ReadRecordAt(books.invoiceFile, invoiceIndex, record, PastEndIndex::RecordCount);
}

Status PrepareNewInvoice(const Books& books, InvoiceRecord& record) {
  return PrepareNewRecord(books.invoiceFile, record, IsDeletedInvoice);
}

Status WriteInvoice(const Books& books, std::int16_t invoiceIndex, const InvoiceRecord& record) {
  return WriteRecordAt(books, books.invoiceFile, invoiceIndex, record);
}

Status DeleteInvoice(const Books& books, std::int16_t invoiceIndex) {
  // The span views the parameter itself, which lives until the call returns.
  return DeleteInvoices(books, std::span(&invoiceIndex, 1));
}

Status DeleteInvoices(const Books& books, std::span<const std::int16_t> invoiceIndexes) {
  const std::string& path = books.invoiceFile;
  if (invoiceIndexes.empty()) return Status::Success();
  // One negative index refuses the whole list before a file is opened.
  if (std::any_of(invoiceIndexes.begin(), invoiceIndexes.end(),
                  [](std::int16_t index) { return index < 0; })) {
    return Status::IoError(path, EINVAL);
  }
  constexpr std::size_t size = InvoiceRecord::kSize;
  // Sorted and freed of duplicates, the list can be walked once, forward, alongside the blocks of
  // the file.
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
    // For a list of 7, 3, 7 and a file of 5 records, inFileOrder is 3, 7 and inFile points at 7;
    // the scan covers record 3 alone.
    const auto inFile = std::lower_bound(inFileOrder.begin(), inFileOrder.end(), count);
    RecordPicks picks(size);
    if (inFile != inFileOrder.begin()) {
      auto next = inFileOrder.begin();
      const ScanEnd end = ScanBlocks<InvoiceRecord>(
          file, inFileOrder.front(), inFile[-1] + 1,
          [&](std::int32_t first, std::span<const std::uint8_t> block) {
            const std::int32_t blockEnd = first + static_cast<std::int32_t>(block.size() / size);
            // next keeps its place between blocks, so each block handles just the indexes below
            // its end.
            for (; next != inFile && *next < blockEnd; ++next) {
              MarkInvoiceDeleted(RecordImage<InvoiceRecord>(picks.Image(picks.Pick(first, block, *next)), size));
            }
            return true;
          });
      if (end.readFailed) return Status::IoError(path, EIO);
    }
    picks.AddTo(path, changes);
  }
  // The lines go after their invoices: an invoice whose deletion failed keeps them.
  const Status planned = PlanChargeDeletions(books, invoiceIndexes, changes);
  // The deletions planned so far are dropped with changes, so the invoices are not marked without
  // their lines.
  if (!planned.IsOk()) return planned;
  return changes.Apply(books);
}

std::vector<InvoiceSummary> LiveInvoices(const Books& books) {
  std::vector<InvoiceSummary> invoices;
  const RecordFile file = RecordFile::Open(books.invoiceFile, RecordFile::Access::Read);
  if (!file.IsOpen()) return invoices;
  const std::int32_t count = file.RecordCount(InvoiceRecord::kSize);
  invoices.reserve(static_cast<std::size_t>(count));
  ScanRecords<InvoiceRecord>(file, count,
                             [&](std::int32_t position, ConstRecordImage<InvoiceRecord> image) {
                               if (!IsDeletedInvoice(image)) {
                                 InvoiceSummary& invoice = invoices.emplace_back();
                                 DecodeSummary(image, invoice);
                                 // Set after DecodeSummary, so the Index is the position in the
                                 // file whatever the decoding left there.
                                 invoice.Index = static_cast<std::int16_t>(position);
                               }
                               return true;
                             });
  return invoices;
}

}  // namespace store
