// Walking an invoice's lines in Position order, and their totals.
//
// A walk asks for Position 0, 1, 2, ... in turn and takes, for each, the
// first charge of the invoice in file order that has it; the first Position
// that no charge has ends the walk. The functions here give exactly that
// from one read of the charge file.
#include <algorithm>
#include <bitset>
#include <memory>

#include "store/charges.h"
#include "store/coding.h"
#include "store/data_files.h"
#include "store/record_file.h"

namespace store {
namespace {

const std::string& ChargePath() { return ProgramDataFiles().ChargeFile; }

std::int16_t InvoiceOf(ConstRecordImage<ChargeRecord> image) {
  return DecodeInt16(image.data() + kChargeInvoiceIndexOffset);
}
std::int16_t PositionOf(ConstRecordImage<ChargeRecord> image) {
  return DecodeInt16(image.data() + kChargePositionOffset);
}

// A charge that may be one of an invoice's lines.
struct Line {
  std::int16_t Invoice = 0;
  std::int16_t Position = 0;
  std::int32_t At = 0;  // charge index
  float Amount = 0.0f;
  std::int32_t Record = -1;  // see CandidateLines
};

// Orders lines by invoice, then Position, then file order.
bool LineOrder(const Line& a, const Line& b) {
  if (a.Invoice != b.Invoice) return a.Invoice < b.Invoice;
  if (a.Position != b.Position) return a.Position < b.Position;
  return a.At < b.At;
}

// The lines of the wanted invoices with Positions from 0, in LineOrder. When
// records is given, it receives each line's record, and Line::Record says
// which.
std::vector<Line> CandidateLines(const RecordFile& file, const std::bitset<65536>& wanted,
                                 std::vector<ChargeRecord>* records = nullptr) {
  std::vector<Line> lines;
  ScanRecords<ChargeRecord>(
      file, 0, file.RecordCount(ChargeRecord::kSize),
      [&](std::int32_t at, ConstRecordImage<ChargeRecord> image) {
        const std::int16_t invoice = InvoiceOf(image);
        const std::int16_t position = PositionOf(image);
        if (position < 0 || !wanted.test(static_cast<std::uint16_t>(invoice))) return true;
        Line line{invoice, position, at, DecodeFloat(image.data() + kChargeAmountOffset), -1};
        if (records != nullptr) {
          line.Record = static_cast<std::int32_t>(records->size());
          ChargeRecord& record = records->emplace_back();
          Decode(image, record);
          record.Index = static_cast<std::int16_t>(at);
        }
        lines.push_back(line);
        return true;
      });
  std::sort(lines.begin(), lines.end(), LineOrder);
  return lines;
}

// Calls take(line) for each line of a walk over [first, last), the candidate
// lines of one invoice in LineOrder; returns where that invoice's lines end.
template <class Take>
std::vector<Line>::const_iterator WalkOneInvoice(std::vector<Line>::const_iterator first,
                                                 std::vector<Line>::const_iterator last,
                                                 Take take) {
  const std::int16_t invoice = first->Invoice;
  std::int32_t next = 0;
  bool ended = false;
  auto it = first;
  for (; it != last && it->Invoice == invoice; ++it) {
    if (ended || it->Position < next) continue;  // after a gap, or a Position already taken
    if (it->Position > next) {
      ended = true;  // no charge has Position `next`: the walk stops there
      continue;
    }
    take(*it);
    ++next;
  }
  return it;
}

float SumOfWalk(std::vector<Line>::const_iterator first, std::vector<Line>::const_iterator last,
                std::vector<Line>::const_iterator& end) {
  float total = 0.0f;
  end = WalkOneInvoice(first, last, [&total](const Line& line) { total += line.Amount; });
  return total;
}

std::unique_ptr<std::bitset<65536>> OneInvoice(std::int16_t invoice_index) {
  auto wanted = std::make_unique<std::bitset<65536>>();
  wanted->set(static_cast<std::uint16_t>(invoice_index));
  return wanted;
}

}  // namespace

std::int16_t FindNextCharge(std::int16_t invoice_index, std::int16_t position,
                            ChargeRecord& record) {
  record.Position = -1;
  const RecordFile file = RecordFile::Open(ChargePath(), RecordFile::Access::Read);
  if (!file.IsOpen()) return -1;
  const std::int32_t count = file.RecordCount(ChargeRecord::kSize);
  if (count == 0) {
    record.Index = -1;
    return -1;
  }
  const auto wanted = static_cast<std::int16_t>(position + 1);
  std::int32_t found = -1;
  ScanRecords<ChargeRecord>(file, 0, count,
                            [&](std::int32_t at, ConstRecordImage<ChargeRecord> image) {
                              if (InvoiceOf(image) != invoice_index || PositionOf(image) != wanted) {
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

std::vector<ChargeRecord> InvoiceCharges(std::int16_t invoice_index) {
  std::vector<ChargeRecord> charges;
  const RecordFile file = RecordFile::Open(ChargePath(), RecordFile::Access::Read);
  if (!file.IsOpen()) return charges;
  std::vector<ChargeRecord> records;
  const std::vector<Line> lines = CandidateLines(file, *OneInvoice(invoice_index), &records);
  if (lines.empty()) return charges;
  WalkOneInvoice(lines.begin(), lines.end(),
                 [&](const Line& line) { charges.push_back(records[line.Record]); });
  return charges;
}

float InvoiceTotal(std::int16_t invoice_index) {
  const RecordFile file = RecordFile::Open(ChargePath(), RecordFile::Access::Read);
  if (!file.IsOpen()) return 0.0f;
  const std::vector<Line> lines = CandidateLines(file, *OneInvoice(invoice_index));
  if (lines.empty()) return 0.0f;
  std::vector<Line>::const_iterator end;
  return SumOfWalk(lines.begin(), lines.end(), end);
}

std::vector<float> InvoiceTotals(std::span<const std::int16_t> invoice_indexes) {
  std::vector<float> totals(invoice_indexes.size(), 0.0f);
  const RecordFile file = RecordFile::Open(ChargePath(), RecordFile::Access::Read);
  if (!file.IsOpen() || invoice_indexes.empty()) return totals;
  auto wanted = std::make_unique<std::bitset<65536>>();
  for (const std::int16_t index : invoice_indexes) wanted->set(static_cast<std::uint16_t>(index));
  const std::vector<Line> lines = CandidateLines(file, *wanted);

  auto by_invoice = std::make_unique<float[]>(65536);  // zero: no lines
  for (auto it = lines.cbegin(); it != lines.cend();) {
    const std::int16_t invoice = it->Invoice;
    by_invoice[static_cast<std::uint16_t>(invoice)] = SumOfWalk(it, lines.cend(), it);
  }
  for (std::size_t i = 0; i < invoice_indexes.size(); ++i) {
    totals[i] = by_invoice[static_cast<std::uint16_t>(invoice_indexes[i])];
  }
  return totals;
}

}  // namespace store
