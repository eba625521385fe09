// Walking an invoice's lines in Position order, and their totals.
//
// A walk asks for Position 0, 1, 2, ... in turn and takes, for each, the
// first charge of the invoice in file order that has it; the first Position
// that no charge has ends the walk. The functions here give exactly that
// from one read of the charge file.
#include <algorithm>
#include <bitset>
#include <memory>
#include <span>
#include <vector>

#include "store/charges.h"
#include "store/coding.h"
#include "store/books.h"
#include "store/record_file.h"
#include "store/invariant.h"

namespace store {
namespace {


std::int16_t InvoiceOf(ConstRecordImage<ChargeRecord> image) {
  return DecodeInt16(image.data() + kChargeInvoiceIndexOffset);
}
std::int16_t PositionOf(ConstRecordImage<ChargeRecord> image) {
  return DecodeInt16(image.data() + kChargePositionOffset);
}

// A charge that may be one of an invoice's lines.
struct Line {
  std::int16_t invoice = 0;
  std::int16_t Position = 0;
  std::int32_t at = 0;  // charge index
  float Amount = 0.0f;
  std::int32_t record = -1;  // see CandidateLines
};

// The lines of the wanted invoices with Positions from 0, in file order.
// When records is given, it receives each line's record, and Line::record
// says which.
std::vector<Line> CandidateLines(const RecordFile& file, const std::bitset<65536>& wanted,
                                 std::vector<ChargeRecord>* records = nullptr) {
  std::vector<Line> lines;
  ScanRecords<ChargeRecord>(
      file, file.RecordCount(ChargeRecord::kSize),
      [&](std::int32_t at, ConstRecordImage<ChargeRecord> image) {
        const std::int16_t invoice = InvoiceOf(image);
        const std::int16_t position = PositionOf(image);
        if (position < 0 || !wanted.test(static_cast<std::uint16_t>(invoice))) return true;
        Line line{invoice, position, at, CountedAmount(DecodeFloat(image.data() + kChargeAmountOffset)), -1};
        if (records != nullptr) {
          line.record = static_cast<std::int32_t>(records->size());
          ChargeRecord& record = records->emplace_back();
          Decode(image, record);
          record.Index = static_cast<std::int16_t>(at);
        }
        lines.push_back(line);
        return true;
      });
  return lines;
}

// The walk over one invoice's lines, given in file order: calls take(line)
// for the lines at Positions 0, 1, ... up to the first Position that none
// has. Of lines sharing a Position the first in file order counts. A walk
// over n lines cannot get past Position n - 1, so n slots say where each
// Position was first seen.
template <class Take>
void Walk(std::span<const Line> inFileOrder, std::vector<std::int32_t>& firstAt, Take take) {
  const std::size_t n = inFileOrder.size();
  firstAt.assign(n, -1);
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t position = inFileOrder[i].Position;
    STORE_INVARIANT(position >= 0);  // CandidateLines keeps no other
    const auto p = static_cast<std::size_t>(position);
    if (p < n && firstAt[p] < 0) firstAt[p] = static_cast<std::int32_t>(i);
  }
  for (std::size_t p = 0; p < n && firstAt[p] >= 0; ++p) {
    take(inFileOrder[static_cast<std::size_t>(firstAt[p])]);
  }
}

// Sorts lines by invoice, keeping file order within each invoice, and calls
// eachInvoice(lines of one invoice) for every invoice that has some. Every
// line's invoice, as an unsigned 16-bit key, is below keyLimit.
template <class EachInvoice>
void ForEachInvoice(const std::vector<Line>& lines, std::size_t keyLimit,
                    EachInvoice eachInvoice) {
  const auto key = [](const Line& line) { return static_cast<std::uint16_t>(line.invoice); };
  std::vector<std::int32_t> starts(keyLimit + 1, 0);
  for (const Line& line : lines) {
    STORE_INVARIANT(key(line) < keyLimit);
    ++starts[key(line) + 1];
  }
  for (std::size_t k = 0; k < keyLimit; ++k) starts[k + 1] += starts[k];
  std::vector<Line> grouped(lines.size());
  {
    std::vector<std::int32_t> next(starts.begin(), starts.end() - 1);
    for (const Line& line : lines) grouped[static_cast<std::size_t>(next[key(line)]++)] = line;
  }
  for (std::size_t first = 0; first < grouped.size();) {
    const auto end = static_cast<std::size_t>(starts[key(grouped[first]) + 1]);
    eachInvoice(std::span<const Line>(grouped.data() + first, end - first));
    first = end;
  }
}

float SumOfWalk(std::span<const Line> inFileOrder, std::vector<std::int32_t>& scratch) {
  float total = 0.0f;
  Walk(inFileOrder, scratch, [&total](const Line& line) { total += line.Amount; });
  return total;
}

std::unique_ptr<std::bitset<65536>> OneInvoice(std::int16_t invoiceIndex) {
  auto wanted = std::make_unique<std::bitset<65536>>();
  wanted->set(static_cast<std::uint16_t>(invoiceIndex));
  return wanted;
}

}  // namespace

std::int16_t FindNextCharge(const Books& books, std::int16_t invoiceIndex, std::int16_t position,
                            ChargeRecord& record) {
  record.Position = -1;
  const RecordFile file = RecordFile::Open(books.chargeFile, RecordFile::Access::Read);
  if (!file.IsOpen()) return -1;
  const std::int32_t count = file.RecordCount(ChargeRecord::kSize);
  if (count == 0) {
    record.Index = -1;
    return -1;
  }
  const auto wanted = static_cast<std::int16_t>(position + 1);
  std::int32_t found = -1;
  ScanRecords<ChargeRecord>(
      file, count, [&](std::int32_t at, ConstRecordImage<ChargeRecord> image) {
        if (InvoiceOf(image) != invoiceIndex || PositionOf(image) != wanted) {
          return true;
        }
        Decode(image, record);
        found = at;
        return false;
      });
  if (found >= 0) {
    record.Index = static_cast<std::int16_t>(found);
    return wanted;
  }
  // No such line: the record in hand is the last one the scan read.
  if (ReadRecord(file, count - 1, record)) record.Index = static_cast<std::int16_t>(count - 1);
  return -1;
}

std::vector<ChargeRecord> InvoiceCharges(const Books& books, std::int16_t invoiceIndex) {
  std::vector<ChargeRecord> charges;
  const RecordFile file = RecordFile::Open(books.chargeFile, RecordFile::Access::Read);
  if (!file.IsOpen()) return charges;
  std::vector<ChargeRecord> records;
  const std::vector<Line> lines = CandidateLines(file, *OneInvoice(invoiceIndex), &records);
  std::vector<std::int32_t> scratch;
  Walk(lines, scratch, [&](const Line& line) { charges.push_back(records[static_cast<std::size_t>(line.record)]); });
  return charges;
}

float InvoiceTotal(const Books& books, std::int16_t invoiceIndex) {
  const RecordFile file = RecordFile::Open(books.chargeFile, RecordFile::Access::Read);
  if (!file.IsOpen()) return 0.0f;
  std::vector<std::int32_t> scratch;
  return SumOfWalk(CandidateLines(file, *OneInvoice(invoiceIndex)), scratch);
}

std::vector<float> InvoiceTotals(const Books& books, std::span<const std::int16_t> invoiceIndexes) {
  std::vector<float> totals(invoiceIndexes.size(), 0.0f);
  const RecordFile file = RecordFile::Open(books.chargeFile, RecordFile::Access::Read);
  if (!file.IsOpen() || invoiceIndexes.empty()) return totals;
  auto wanted = std::make_unique<std::bitset<65536>>();
  std::size_t keyLimit = 0;
  for (const std::int16_t index : invoiceIndexes) {
    const auto key = static_cast<std::uint16_t>(index);
    wanted->set(key);
    keyLimit = std::max<std::size_t>(keyLimit, std::size_t{key} + 1);
  }

  std::vector<float> byInvoice(keyLimit, 0.0f);  // 0: no lines
  std::vector<std::int32_t> scratch;
  ForEachInvoice(CandidateLines(file, *wanted), keyLimit, [&](std::span<const Line> lines) {
    byInvoice[static_cast<std::uint16_t>(lines.front().invoice)] = SumOfWalk(lines, scratch);
  });
  for (std::size_t i = 0; i < invoiceIndexes.size(); ++i) {
    totals[i] = byInvoice[static_cast<std::uint16_t>(invoiceIndexes[i])];
  }
  return totals;
}

}  // namespace store
