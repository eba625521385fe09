// The record decoders over four arbitrary data files, each checked against
// what the store promises of it:
//   - every record image decodes and encodes back to the same bytes (an
//     Amount that is no number too: only showing and adding count it as 0);
//   - the client name index leaves what ReadClient leaves;
//   - InvoiceCharges yields exactly the walk of FindNextCharge, and
//     InvoiceTotal and InvoiceTotals add those lines' counted Amounts;
//   - the lists (clients, invoices, standard charges) read every file.
// The bytes after the four files name the client and invoice numbers asked
// for, two bytes each.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data_files_input.h"
#include "store/charges.h"
#include "store/client_names.h"
#include "store/clients.h"
#include "store/coding.h"
#include "store/invoices.h"
#include "store/records.h"
#include "store/standard_charges.h"

namespace {

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class Record>
void CheckRoundTrip(const std::string& path) {
  const std::vector<std::uint8_t> bytes = Bytes(path);
  for (std::size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
    Record record;
    store::Decode(store::ConstRecordImage<Record>(bytes.data() + at, Record::kSize), record);
    std::uint8_t image[Record::kSize];
    store::Encode(record, store::RecordImage<Record>(image, Record::kSize));
    if (std::memcmp(image, bytes.data() + at, Record::kSize) != 0)
      Fail("record at byte " + std::to_string(at) + " of " + path + " does not encode back to its bytes");
  }
}

bool SameAmount(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool SameCharge(const store::ChargeRecord& a, const store::ChargeRecord& b) {
  return a.Index == b.Index && a.InvoiceIndex == b.InvoiceIndex && a.Position == b.Position &&
         a.Reserved == b.Reserved && std::memcmp(a.Description, b.Description, sizeof a.Description) == 0 &&
         std::memcmp(&a.Amount, &b.Amount, sizeof a.Amount) == 0;
}

void CheckClient(const store::Books& books, const store::ClientNameIndex& index, std::int16_t number) {
  store::ClientRecord record;
  store::SetText(record.Name, "untouched");
  store::SetText(record.Company, "untouched");
  store::ReadClient(books, number, record);
  store::ClientNames names{"untouched", "untouched"};
  index.Read(number, names);
  if (names.name != store::TextOf(record.Name) || names.company != store::TextOf(record.Company))
    Fail("client " + std::to_string(number) + ": the name index and ReadClient disagree");
}

void CheckInvoice(const store::Books& books, std::int16_t invoice) {
  const std::vector<store::ChargeRecord> lines = store::InvoiceCharges(books, invoice);
  std::vector<store::ChargeRecord> walked;
  store::ChargeRecord record;
  for (std::int16_t p = store::FindNextCharge(books, invoice, -1, record); p != -1;
       p = store::FindNextCharge(books, invoice, p, record))
    walked.push_back(record);
  bool same = lines.size() == walked.size();
  for (std::size_t i = 0; same && i < lines.size(); ++i) same = SameCharge(lines[i], walked[i]);
  if (!same) Fail("invoice " + std::to_string(invoice) + ": InvoiceCharges is not the walk");
  float sum = 0.0f;
  for (const store::ChargeRecord& c : lines) sum += store::CountedAmount(c.Amount);
  if (!SameAmount(store::InvoiceTotal(books, invoice), sum)) Fail("invoice " + std::to_string(invoice) + ": total");
  const std::int16_t one[] = {invoice};
  const std::vector<float> totals = store::InvoiceTotals(books, one);
  if (totals.size() != 1 || !SameAmount(totals[0], sum)) Fail("invoice " + std::to_string(invoice) + ": totals");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  store::Books books;
  std::span<const std::uint8_t> rest = fuzz::WriteDataFiles({data, size}, books);
  CheckRoundTrip<store::ClientRecord>(books.clientFile);
  CheckRoundTrip<store::InvoiceRecord>(books.invoiceFile);
  CheckRoundTrip<store::ChargeRecord>(books.chargeFile);
  CheckRoundTrip<store::ChargeRecord>(books.standardChargesFile);

  (void)store::ClientListLines(books);
  (void)store::StandardCharges(books);
  const std::vector<store::InvoiceSummary> invoices = store::LiveInvoices(books);
  const store::ClientNameIndex index(books);
  constexpr std::size_t kMostAsked = 16;  // each walk reads the charge file once a line
  for (std::size_t i = 0; i + 2 <= rest.size() && i / 2 < kMostAsked; i += 2) {
    const std::int16_t number = store::DecodeInt16(rest.data() + i);
    CheckClient(books, index, number);
    CheckInvoice(books, number);
  }
  for (std::size_t i = 0; i < invoices.size() && i < kMostAsked; ++i) {
    CheckClient(books, index, invoices[i].ClientNumber);
    CheckInvoice(books, invoices[i].Index);
  }
  return 0;
}
