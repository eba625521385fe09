// Field-by-field codecs of the three record layouts (tables in records.h).
#include "store/records.h"

#include <cstring>

#include "store/coding.h"

namespace store {
namespace {

// Copies a text field of exactly `width` bytes, NUL and leftovers included.
void PutBytes(std::uint8_t* image, std::size_t offset, const char* field, std::size_t width) {
  std::memcpy(image + offset, field, width);
}

// Takes the full width, so a field that holds no NUL comes back without one, and bytes behind a
// NUL survive a read followed by a write.
void GetBytes(const std::uint8_t* image, std::size_t offset, char* field, std::size_t width) {
  std::memcpy(field, image + offset, width);
}

// N comes from the array, so a field's size in memory is also its width on disk. Description is
// one byte longer in memory and goes through PutBytes with an explicit width instead.
template <std::size_t N>
void PutText(std::uint8_t* image, std::size_t offset, const char (&field)[N]) {
  PutBytes(image, offset, field, N);
}

template <std::size_t N>
void GetText(const std::uint8_t* image, std::size_t offset, char (&field)[N]) {
  GetBytes(image, offset, field, N);
}

}  // namespace

// Each offset is the one before plus that field's width, e.g. 164 + 23 = 187 for State and 187 + 3
// = 190 for Zip. Decode repeats these numbers, so a changed width moves the later offsets in both.
void Encode(const ClientRecord& r, RecordImage<ClientRecord> image) {
  std::uint8_t* p = image.data();
  PutText(p, 0, r.Name);
  PutText(p, 41, r.Company);
  PutText(p, 82, r.Address1);
  PutText(p, 123, r.Address2);
  PutText(p, 164, r.City);
  PutText(p, 187, r.State);
  PutText(p, 190, r.Zip);
  PutText(p, 201, r.Phone1);
  PutText(p, 218, r.Phone2);
  PutText(p, 235, r.Fax);
  PutText(p, 252, r.Notes);
  // 252 + 2048 = 2300: the last field ends exactly where the record does.
  static_assert(252 + sizeof r.Notes == ClientRecord::kSize);
}

void Decode(ConstRecordImage<ClientRecord> image, ClientRecord& r) {
  const std::uint8_t* p = image.data();
  GetText(p, 0, r.Name);
  GetText(p, 41, r.Company);
  GetText(p, 82, r.Address1);
  GetText(p, 123, r.Address2);
  GetText(p, 164, r.City);
  GetText(p, 187, r.State);
  GetText(p, 190, r.Zip);
  GetText(p, 201, r.Phone1);
  GetText(p, 218, r.Phone2);
  GetText(p, 235, r.Fax);
  GetText(p, 252, r.Notes);
}

void Encode(const InvoiceRecord& r, RecordImage<InvoiceRecord> image) {
  std::uint8_t* p = image.data();
  EncodeInt16(p + 0, r.ClientNumber);
  PutText(p, 2, r.Date);
  // A single byte with no NUL behind it, so Number follows at once at 12.
  p[11] = static_cast<std::uint8_t>(r.Paid);
  PutText(p, 12, r.Number);
  PutText(p, 21, r.PrivateNotes);
  PutText(p, 111, r.PrintedNotes);
  static_assert(111 + sizeof r.PrintedNotes == InvoiceRecord::kSize);
}

void Decode(ConstRecordImage<InvoiceRecord> image, InvoiceRecord& r) {
  const std::uint8_t* p = image.data();
  r.ClientNumber = DecodeInt16(p + 0);
  GetText(p, 2, r.Date);
  r.Paid = static_cast<char>(p[11]);
  GetText(p, 12, r.Number);
  GetText(p, 21, r.PrivateNotes);
  GetText(p, 111, r.PrintedNotes);
}

// Reads just the first 21 bytes, at the offsets Decode uses, and so skips 410 bytes of notes.
void DecodeSummary(ConstRecordImage<InvoiceRecord> image, InvoiceSummary& s) {
  const std::uint8_t* p = image.data();
  s.ClientNumber = DecodeInt16(p + 0);
  GetText(p, 2, s.Date);
  s.Paid = static_cast<char>(p[11]);
  GetText(p, 12, s.Number);
}

void Encode(const ChargeRecord& r, RecordImage<ChargeRecord> image) {
  std::uint8_t* p = image.data();
  EncodeInt16(p + 0, r.InvoiceIndex);
  EncodeInt16(p + 2, r.Position);
  p[4] = r.Reserved;
  // Writes 262 of the array's 263 bytes: the closing NUL stays in memory, because Amount begins
  // right behind the text at 5 + 262 = 267.
  PutBytes(p, 5, r.Description, ChargeRecord::kDescriptionWidth);
  EncodeFloat(p + 267, r.Amount);
  static_assert(5 + ChargeRecord::kDescriptionWidth == kChargeAmountOffset);
  static_assert(kChargeAmountOffset + 4 == ChargeRecord::kSize);
}

void Decode(ConstRecordImage<ChargeRecord> image, ChargeRecord& r) {
  const std::uint8_t* p = image.data();
  r.InvoiceIndex = DecodeInt16(p + 0);
  r.Position = DecodeInt16(p + 2);
  r.Reserved = p[4];
  GetBytes(p, 5, r.Description, ChargeRecord::kDescriptionWidth);
  // A text of 262 characters brings no NUL from the file, so one is put behind the copied bytes to
  // end it.
  r.Description[ChargeRecord::kDescriptionWidth] = '\0';
  r.Amount = DecodeFloat(p + 267);
}

bool IsDeletedClient(ConstRecordImage<ClientRecord> image) {
  return image[kClientNameOffset] == kDeletedClientMark &&
         image[kClientCompanyOffset] == kDeletedClientMark;
}

// The slots the client list hides, and no others: a slot it shows is a
// client somebody can see, and a new client must never overwrite it.
bool IsFreeClientSlot(ConstRecordImage<ClientRecord> image) { return IsDeletedClient(image); }

bool IsDeletedInvoice(ConstRecordImage<InvoiceRecord> image) {
  return DecodeInt16(image.data() + kInvoiceClientNumberOffset) == kDeletedInvoice;
}

// Only -1 counts: a standard charge, which holds -2, is not deleted.
bool IsDeletedCharge(ConstRecordImage<ChargeRecord> image) {
  return DecodeInt16(image.data() + kChargeInvoiceIndexOffset) == kDeletedCharge;
}

// Overwrites the first byte of each field: "Acme" becomes "~cme", and the first letter is lost. In
// an empty field the mark replaces the NUL, so leftovers behind it become part of the text.
void MarkClientDeleted(RecordImage<ClientRecord> image) {
  image[kClientNameOffset] = kDeletedClientMark;
  image[kClientCompanyOffset] = kDeletedClientMark;
}

// The marker takes the place of the client number, so the image no longer tells whom the invoice
// billed.
void MarkInvoiceDeleted(RecordImage<InvoiceRecord> image) {
  EncodeInt16(image.data() + kInvoiceClientNumberOffset, kDeletedInvoice);
}

void MarkChargeDeleted(RecordImage<ChargeRecord> image) {
  EncodeInt16(image.data() + kChargeInvoiceIndexOffset, kDeletedCharge);
}

}  // namespace store
