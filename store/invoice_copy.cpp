/*
 * Plans, without writing, the set of changes that bills an invoice again. PlanInvoiceCopy first
 * has ScanInvoices read the invoice file once for the original, the free slot and the live
 * Numbers, then ChargeSlots picks the charge records the lines will take. Changes are gathered
 * only when both have succeeded and the lines fit: deletions of charges left on the slot, the new
 * lines, then the invoice itself. The slot ties the steps together, being the new invoice's Index
 * and the InvoiceIndex of each line.
 */
#include "store/invoice_copy.h"

#include <cerrno>
#include <string>
#include <vector>

#include "store/cascade.h"
#include "store/charges.h"
#include "store/coding.h"
#include "store/invoice_numbers.h"
#include "store/record_file.h"

namespace store {
namespace {

constexpr std::size_t kDateWidth = sizeof InvoiceRecord{}.Date - 1;

// What the copy needs of the invoice file, from one read.
struct InvoiceFileScan {
  Status status;
  bool found = false;  // the original is a live invoice
  InvoiceRecord original;
  std::int32_t slot = -1;  // the free slot
  std::vector<std::string> numbers;  // of the live invoices
};

// A deleted record can only offer its slot, so an original that has been deleted leaves found
// false and ends as an error.
InvoiceFileScan ScanInvoices(const Books& books, std::int16_t original) {
  InvoiceFileScan scan;
  const std::string& path = books.invoiceFile;
  const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
  if (!file.IsOpen()) {
    scan.status = file.OpenFailure();
    return scan;
  }
  const std::int32_t count = file.RecordCount(InvoiceRecord::kSize);
  InvoiceSummary summary;
  const ScanEnd end =
      ScanRecords<InvoiceRecord>(file, count, [&](std::int32_t at, ConstRecordImage<InvoiceRecord> image) {
        if (IsDeletedInvoice(image)) {
          if (scan.slot < 0) scan.slot = at;
          return true;
        }
        DecodeSummary(image, summary);
        // scan.numbers holds strings of its own because summary is decoded afresh for each live
        // record.
        scan.numbers.emplace_back(TextOf(summary.Number));
        if (at == original) {
          Decode(image, scan.original);
          scan.found = true;
        }
        return true;
      });
  if (end.readFailed) {
    scan.status = Status::IoError(path, EIO);
  } else if (!scan.found) {
    scan.status = Status::IoError(path, "it holds no live invoice " + std::to_string(original + 1));
  } else if (scan.slot < 0) {
    // No deleted record: the slot is the position after the last, as long as the file is below
    // kMaxRecords. With 12 records, none deleted, the new invoice gets slot 12.
    if (count >= kMaxRecords) scan.status = Status::FileFull(path);
    scan.slot = count;
  }
  return scan;
}

// The slots the new lines take, as the charge editor's New takes them one
// after another: the deleted charges and those about to be deleted (of
// `slot`), in file order, then the end of the file. Fewer than `lines` when
// the file has no room for them all; `room` tells how many it has.
Status ChargeSlots(const Books& books, std::int16_t slot, std::int32_t lines, std::vector<std::int32_t>& slots,
                   std::int32_t& room) {
  const std::string& path = books.chargeFile;
  const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
  if (!file.IsOpen()) return file.OpenFailure();
  const std::int32_t count = file.RecordCount(ChargeRecord::kSize);
  std::int32_t deleted = 0;
  const ScanEnd end =
      ScanRecords<ChargeRecord>(file, count, [&](std::int32_t at, ConstRecordImage<ChargeRecord> image) {
        const std::int16_t invoice = DecodeInt16(image.data() + kChargeInvoiceIndexOffset);
        if (invoice == kDeletedCharge || invoice == slot) {
          // Counted even when enough slots are found, since room reports the whole space, not just
          // what this copy uses.
          ++deleted;
          if (static_cast<std::int32_t>(slots.size()) < lines) slots.push_back(at);
        }
        return true;
      });
  if (end.readFailed) return Status::IoError(path, EIO);
  room = deleted + (kMaxRecords - count);
  // With 5 lines, reusable records 4 and 9 and a count of 20, the slots become 4, 9, 20, 21 and
  // 22.
  for (std::int32_t at = count; static_cast<std::int32_t>(slots.size()) < lines && at < kMaxRecords; ++at)
    slots.push_back(at);
  return Status::Success();
}

}  // namespace

InvoiceCopy PlanInvoiceCopy(const Books& books, std::int16_t original, std::string_view date) {
  InvoiceCopy copy;
  InvoiceFileScan invoices = ScanInvoices(books, original);
  if (!invoices.status.IsOk()) {
    copy.status = invoices.status;
    return copy;
  }
  const auto slot = static_cast<std::int16_t>(invoices.slot);
  const std::vector<ChargeRecord> lines = InvoiceCharges(books, original);
  copy.lines = static_cast<std::int32_t>(lines.size());
  std::vector<std::int32_t> chargeSlots;
  if (copy.status = ChargeSlots(books, slot, copy.lines, chargeSlots, copy.room); !copy.status.IsOk()) return copy;
  // Past this check chargeSlots has an entry for every line, which the loop below relies on when
  // it indexes by i.
  if (copy.lines > copy.room) {
    copy.status = Status::FileFull(books.chargeFile);
    return copy;
  }
  // As New: the leftovers of the slot go first.
  const std::int16_t leftOver[] = {slot};
  // ChargeSlots counts these leftovers as free, so a new line may land on a record deleted here;
  // its change must therefore come after the deletion.
  if (copy.status = PlanChargeDeletions(books, leftOver, copy.changes); !copy.status.IsOk()) return copy;

  std::uint8_t chargeImage[ChargeRecord::kSize];
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A fresh record each time; only the four fields below are filled, so nothing else of the
    // original charge comes along.
    ChargeRecord line;
    line.InvoiceIndex = slot;
    line.Position = static_cast<std::int16_t>(i);
    SetText(line.Description, TextOf(lines[i].Description));
    line.Amount = lines[i].Amount;
    Encode(line, RecordImage<ChargeRecord>(chargeImage, ChargeRecord::kSize));
    copy.changes.Add<ChargeRecord>(books.chargeFile, chargeSlots[i],
                                   ConstRecordImage<ChargeRecord>(chargeImage, ChargeRecord::kSize));
  }

  // These views point into invoices.numbers, which has to outlive them.
  std::vector<std::string_view> numbers(invoices.numbers.begin(), invoices.numbers.end());
  InvoiceRecord& made = copy.invoice;
  made.Index = slot;
  made.ClientNumber = invoices.original.ClientNumber;
  // A longer date is cut and a shorter one filled up: "1/2/24" gets two blanks to reach 8.
  std::string padded(date.substr(0, kDateWidth));
  padded.resize(kDateWidth, ' ');
  SetText(made.Date, padded);
  made.Paid = kUnpaidInvoice;
  SetText(made.Number, NextInvoiceNumber(numbers));
  SetText(made.PrintedNotes, TextOf(invoices.original.PrintedNotes));
  std::uint8_t invoiceImage[InvoiceRecord::kSize];
  Encode(made, RecordImage<InvoiceRecord>(invoiceImage, InvoiceRecord::kSize));
  copy.changes.Add<InvoiceRecord>(books.invoiceFile, slot,
                                  ConstRecordImage<InvoiceRecord>(invoiceImage, InvoiceRecord::kSize));
  return copy;
}

}  // namespace store
