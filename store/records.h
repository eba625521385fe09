// The records of the four data files and their byte-exact codecs.
//
// A data file is nothing but fixed-length records back to back: no header,
// no padding between records or between fields. The record at position k
// starts at byte k * record size; its position is its identity. Numbers are
// little-endian (see coding.h); money is a 4-byte IEEE single in dollars.
// A text field is a byte array of exactly its width in Windows-1252; the text
// ends at the first NUL and the bytes after that NUL are kept as they are, so
// rewriting a record leaves the leftovers of older, longer texts in place.
// Only complete records are records: a tail shorter than a record is not one.
//
// ClientRecord, 2300 bytes, the client file ("clients.db"):
//
//   offset  size  field     meaning
//        0    41  Name      contact name, at most 40 characters
//       41    41  Company   company name, at most 40 characters
//       82    41  Address1  first address line
//      123    41  Address2  second address line, often empty
//      164    23  City
//      187     3  State
//      190    11  Zip
//      201    17  Phone1    free text as typed
//      218    17  Phone2
//      235    17  Fax
//      252  2048  Notes     line breaks stored as CR LF
//
//   Deleted: Name and Company both begin with '~'; only such a slot is free
//   for the next new client. A client marked in one field alone is shown by
//   the client list, so it is a live client and is never taken over.
//
// InvoiceRecord, 431 bytes, the invoice file ("invoices.db"):
//
//   offset  size  field         meaning
//        0     2  ClientNumber  position of the billed client; -1: deleted
//        2     9  Date          "MM/DD/YY" and the NUL
//       11     1  Paid          'P' paid, 'A' not paid; no terminator
//       12     9  Number        invoice number text, at most 8 characters
//       21    90  PrivateNotes  notes not printed, one line
//      111   320  PrintedNotes  printed notes, line breaks stored as CR LF
//
// ChargeRecord, 271 bytes, the charge file ("charges.db") and the standard
// charge file ("scharges.db"):
//
//   offset  size  field         meaning
//        0     2  InvoiceIndex  position of the invoice; -1: deleted charge;
//                               -2 in every standard charge
//        2     2  Position      0-based line number within the invoice
//        4     1  Reserved      0 when created, otherwise copied unchanged
//        5   262  Description   a text of 262 characters fills the field and
//                               has no NUL in the file
//      267     4  Amount        single-precision float, dollars
//
// In memory each record carries Index beside its fields: its position in its
// file, set by reads and prepares and handed back to writes; never stored.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace store {

// Positions are 16-bit signed: a file addresses at most 32767 records
// (positions 0 to 32766), so that a record count always fits an Index too.
inline constexpr std::int32_t kMaxRecords = 32767;

inline constexpr char kDeletedClientMark = '~';
inline constexpr std::int16_t kDeletedInvoice = -1;
inline constexpr std::int16_t kDeletedCharge = -1;
inline constexpr std::int16_t kStandardChargeInvoice = -2;  // the InvoiceIndex of every standard charge

// An invoice's Paid byte.
inline constexpr char kPaidInvoice = 'P';
inline constexpr char kUnpaidInvoice = 'A';

struct ClientRecord {
  static constexpr std::size_t kSize = 2300;
  char Name[41] = {};
  char Company[41] = {};
  char Address1[41] = {};
  char Address2[41] = {};
  char City[23] = {};
  char State[3] = {};
  char Zip[11] = {};
  char Phone1[17] = {};
  char Phone2[17] = {};
  char Fax[17] = {};
  char Notes[2048] = {};
  std::int16_t Index = 0;
};

struct InvoiceRecord {
  static constexpr std::size_t kSize = 431;
  std::int16_t ClientNumber = 0;
  char Date[9] = {};
  char Paid = 0;
  char Number[9] = {};
  char PrivateNotes[90] = {};
  char PrintedNotes[320] = {};
  std::int16_t Index = 0;
};

struct ChargeRecord {
  static constexpr std::size_t kSize = 271;
  static constexpr std::size_t kDescriptionWidth = 262;  // on disk
  std::int16_t InvoiceIndex = 0;
  std::int16_t Position = 0;
  std::uint8_t Reserved = 0;
  char Description[kDescriptionWidth + 1] = {};  // last byte always NUL
  float Amount = 0.0f;
  std::int16_t Index = 0;
};

// An amount as the program shows and adds it. No typed text gives a NaN or
// an infinity, but a file may hold one: every place that shows or adds an
// amount counts it as 0, so that a line, a total, a page, an export or a
// report never shows "nan" or "inf"; the record itself keeps its bytes.
// `quorvane check` reports such amounts.
inline float CountedAmount(float amount) { return std::isfinite(amount) ? amount : 0.0f; }

// The total of these lines as every page and list shows it: their counted
// amounts added in single precision in the order given.
inline float TotalOf(std::span<const ChargeRecord> lines) {
  float total = 0.0f;
  for (const ChargeRecord& line : lines) total += CountedAmount(line.Amount);
  return total;
}

// Byte offsets of the fields that are examined without decoding a record.
inline constexpr std::size_t kClientNameOffset = 0;
inline constexpr std::size_t kClientCompanyOffset = 41;
inline constexpr std::size_t kInvoiceClientNumberOffset = 0;
inline constexpr std::size_t kChargeInvoiceIndexOffset = 0;
inline constexpr std::size_t kChargePositionOffset = 2;
inline constexpr std::size_t kChargeAmountOffset = 267;

template <class Record>
using RecordImage = std::span<std::uint8_t, Record::kSize>;
template <class Record>
using ConstRecordImage = std::span<const std::uint8_t, Record::kSize>;

// Encode writes every byte of the image from the fields; Decode fills every
// field from the image and leaves Index alone.
void Encode(const ClientRecord& record, RecordImage<ClientRecord> image);
void Encode(const InvoiceRecord& record, RecordImage<InvoiceRecord> image);
void Encode(const ChargeRecord& record, RecordImage<ChargeRecord> image);
void Decode(ConstRecordImage<ClientRecord> image, ClientRecord& record);
void Decode(ConstRecordImage<InvoiceRecord> image, InvoiceRecord& record);
void Decode(ConstRecordImage<ChargeRecord> image, ChargeRecord& record);

// The fields of an invoice that lists, the report and the purge read:
// ClientNumber to Number, without the notes.
struct InvoiceSummary {
  std::int16_t ClientNumber = 0;
  char Date[9] = {};
  char Paid = 0;
  char Number[9] = {};
  std::int16_t Index = 0;
};
void DecodeSummary(ConstRecordImage<InvoiceRecord> image, InvoiceSummary& summary);

// Deletion markers, read from a record image.
bool IsDeletedClient(ConstRecordImage<ClientRecord> image);   // both '~': hidden
bool IsFreeClientSlot(ConstRecordImage<ClientRecord> image);  // the same: both '~'
bool IsDeletedInvoice(ConstRecordImage<InvoiceRecord> image);
bool IsDeletedCharge(ConstRecordImage<ChargeRecord> image);

// Deleting writes these markers into a record's image; every other byte stays.
void MarkClientDeleted(RecordImage<ClientRecord> image);
void MarkInvoiceDeleted(RecordImage<InvoiceRecord> image);
void MarkChargeDeleted(RecordImage<ChargeRecord> image);

// The text of a field: its bytes up to the first NUL, all of them when the
// field holds none.
template <std::size_t N>
std::string_view TextOf(const char (&field)[N]) {
  const char* end = std::find(field, field + N, '\0');
  return std::string_view(field, static_cast<std::size_t>(end - field));
}

// Stores a text in a field: at most N - 1 bytes, then the NUL. The bytes
// after the NUL keep what they held, as a rewritten record does on disk.
template <std::size_t N>
void SetText(char (&field)[N], std::string_view text) {
  const std::size_t length = std::min(text.size(), N - 1);
  std::copy_n(text.data(), length, field);
  field[length] = '\0';
}

}  // namespace store
