// The record layouts, byte by byte.
#include "store/records.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "store/coding.h"
#include "store_fixture.h"

namespace {

using namespace store;
using store_test::Bytes;
using store_test::ImageOf;
using store_test::RecordOf;

// A text field of a record with its offset in the record's image.
struct TextField {
  const char* name;
  // Points into the record under test, so filling through it changes the record that is encoded
  // afterwards.
  char* data;
  std::size_t sizeInMemory;
  std::size_t offset;
  std::size_t width;  // on disk
};

// Fills every byte of every field with a value that tells field and byte
// apart, then checks each byte of the image.
void ExpectEveryByteAtItsOffset(const std::vector<TextField>& fields, const Bytes& imageOfFilled,
                                std::size_t textBytes) {
  // A field missing from the table, or one with a wrong width, makes this sum differ from the
  // bytes the texts should take up.
  std::size_t covered = 0;
  for (const TextField& f : fields) covered += f.width;
  EXPECT_EQ(covered, textBytes);
  for (const TextField& f : fields) {
    for (std::size_t i = 0; i < f.width; ++i) {
      // ASSERT ends the check at the first wrong byte; one shifted field would otherwise report up
      // to 2048 failures.
      ASSERT_EQ(imageOfFilled[f.offset + i], static_cast<std::uint8_t>(f.data[i]))
          << f.name << " byte " << i;
    }
  }
}

// Byte i of field k gets 0x20 + k * 7 + i % 61: Name starts with 0x20 and Company with 0x27, and
// neighbouring bytes differ, so a shift shows. No value is 0, so the fields are checked over their
// full width without a NUL.
void FillDistinct(std::vector<TextField>& fields) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    for (std::size_t i = 0; i < fields[k].sizeInMemory; ++i) {
      fields[k].data[i] = static_cast<char>(0x20 + k * 7 + i % 61);
    }
  }
}

TEST(ClientRecordCodec, EveryFieldAtItsOffset) {
  ClientRecord r;
  std::vector<TextField> fields = {{"Name", r.Name, sizeof r.Name, 0, 41},
                                   {"Company", r.Company, sizeof r.Company, 41, 41},
                                   {"Address1", r.Address1, sizeof r.Address1, 82, 41},
                                   {"Address2", r.Address2, sizeof r.Address2, 123, 41},
                                   {"City", r.City, sizeof r.City, 164, 23},
                                   {"State", r.State, sizeof r.State, 187, 3},
                                   {"Zip", r.Zip, sizeof r.Zip, 190, 11},
                                   {"Phone1", r.Phone1, sizeof r.Phone1, 201, 17},
                                   {"Phone2", r.Phone2, sizeof r.Phone2, 218, 17},
                                   {"Fax", r.Fax, sizeof r.Fax, 235, 17},
                                   {"Notes", r.Notes, sizeof r.Notes, 252, 2048}};
  // The arrays in memory are as wide as on disk, so FillDistinct writes no byte that the image has
  // no place for.
  for (const TextField& f : fields) EXPECT_EQ(f.sizeInMemory, f.width) << f.name;
  FillDistinct(fields);
  ExpectEveryByteAtItsOffset(fields, ImageOf(r), ClientRecord::kSize);
}

// The texts do not lie side by side: ClientNumber takes bytes 0 and 1, and Paid takes byte 11
// between Date and Number.
TEST(InvoiceRecordCodec, EveryFieldAtItsOffset) {
  InvoiceRecord r;
  std::vector<TextField> fields = {
      {"Date", r.Date, sizeof r.Date, 2, 9},
      {"Number", r.Number, sizeof r.Number, 12, 9},
      {"PrivateNotes", r.PrivateNotes, sizeof r.PrivateNotes, 21, 90},
      {"PrintedNotes", r.PrintedNotes, sizeof r.PrintedNotes, 111, 320}};
  for (const TextField& f : fields) EXPECT_EQ(f.sizeInMemory, f.width) << f.name;
  FillDistinct(fields);
  r.ClientNumber = -1;
  r.Paid = 'P';
  const Bytes image = ImageOf(r);
  ASSERT_EQ(image.size(), 431u);
  EXPECT_EQ(image[0], 0xFF);
  EXPECT_EQ(image[1], 0xFF);
  EXPECT_EQ(image[11], 'P');
  // The texts and the three bytes of ClientNumber and Paid fill the record.
  ExpectEveryByteAtItsOffset(fields, image, InvoiceRecord::kSize - 3);
}

TEST(ChargeRecordCodec, NumbersLittleEndianAndFullWidthDescription) {
  ChargeRecord r;
  r.InvoiceIndex = -2;
  // Two different bytes, so that a swapped order would show: the low 0x02 must come first.
  r.Position = 0x0102;
  r.Reserved = 0x5A;
  // 262 characters fill the description on disk to its last byte.
  const std::string text(262, 'x');
  SetText(r.Description, text);
  r.Amount = 1.5f;  // 0x3FC00000
  const Bytes image = ImageOf(r);
  ASSERT_EQ(image.size(), 271u);
  EXPECT_EQ((Bytes{image[0], image[1]}), (Bytes{0xFE, 0xFF}));
  EXPECT_EQ((Bytes{image[2], image[3]}), (Bytes{0x02, 0x01}));
  EXPECT_EQ(image[4], 0x5A);
  for (std::size_t i = 5; i < 267; ++i) ASSERT_EQ(image[i], 'x') << i;  // no NUL stored
  EXPECT_EQ((Bytes{image[267], image[268], image[269], image[270]}), (Bytes{0, 0, 0xC0, 0x3F}));

  // The mark of a deleted charge, which must reach the disk as two 0xFF bytes.
  r.InvoiceIndex = -1;
  const Bytes deleted = ImageOf(r);
  EXPECT_EQ((Bytes{deleted[0], deleted[1]}), (Bytes{0xFF, 0xFF}));
}

TEST(ChargeRecordCodec, DescriptionWithoutNulReadsAsAll262Characters) {
  Bytes image = store_test::ChargeBytes(3, 4, "", 2.25f);
  // Bytes 5 to 266 are the whole description. This also overwrites the NUL that ChargeBytes stored
  // for the empty text, so the image has no end mark.
  std::fill(image.begin() + 5, image.begin() + 267, 'y');
  const ChargeRecord r = RecordOf<ChargeRecord>(image);
  EXPECT_EQ(TextOf(r.Description), std::string(262, 'y'));
  // The array in memory has one character more than the disk, and the ending NUL stands there.
  EXPECT_EQ(r.Description[262], '\0');
  EXPECT_EQ(r.InvoiceIndex, 3);
  EXPECT_EQ(r.Position, 4);
  EXPECT_EQ(r.Amount, 2.25f);
  // The added NUL must not be written back, or it would push into Amount, which begins at byte
  // 267.
  EXPECT_EQ(ImageOf(r), image);
}

TEST(InvoiceRecordCodec, DecodesHandWrittenBytes) {
  const InvoiceRecord r = RecordOf<InvoiceRecord>(store_test::InvoiceBytes(-1, "00000042"), 7);
  EXPECT_EQ(r.ClientNumber, -1);
  EXPECT_EQ(TextOf(r.Date), "12/25/93");
  EXPECT_EQ(r.Paid, 'A');
  EXPECT_EQ(TextOf(r.Number), "00000042");
  EXPECT_EQ(TextOf(r.PrintedNotes), "printed\r\nnotes");
  // Index is not part of the image; the 7 comes from the argument to RecordOf.
  EXPECT_EQ(r.Index, 7);
}

TEST(InvoiceRecordCodec, SummaryHasTheSameFieldsAsTheRecord) {
  // A fixed seed gives the same image on every run, so a failure can be repeated.
  std::mt19937 random(12);
  Bytes image(InvoiceRecord::kSize);
  for (auto& byte : image) byte = static_cast<std::uint8_t>(random());
  const InvoiceRecord record = RecordOf<InvoiceRecord>(image);
  InvoiceSummary summary;
  DecodeSummary(ConstRecordImage<InvoiceRecord>(image.data(), InvoiceRecord::kSize), summary);
  EXPECT_EQ(summary.ClientNumber, record.ClientNumber);
  // Built with a length of 9, the strings compare the bytes behind a NUL as well.
  EXPECT_EQ(std::string(summary.Date, 9), std::string(record.Date, 9));
  EXPECT_EQ(summary.Paid, record.Paid);
  EXPECT_EQ(std::string(summary.Number, 9), std::string(record.Number, 9));
}

// Any image, whatever its bytes after the NULs, comes back unchanged.
template <class Record>
void ExpectRoundTripOfRandomImages() {
  std::mt19937 random(1993);
  // Round n puts a NUL at byte n, from 0 to 49. In a client that ends Name early and, from byte 41
  // on, Company.
  for (int round = 0; round < 50; ++round) {
    Bytes image(Record::kSize);
    for (auto& byte : image) byte = static_cast<std::uint8_t>(random());
    // Short texts followed by leftovers.
    image[round % Record::kSize] = 0;
    EXPECT_EQ(ImageOf(RecordOf<Record>(image)), image) << "round " << round;
  }
}

TEST(RecordCodecs, RoundTripKeepsEveryByte) {
  ExpectRoundTripOfRandomImages<ClientRecord>();
  ExpectRoundTripOfRandomImages<InvoiceRecord>();
  // The four random bytes of Amount may form a NaN, which is why images are compared and not
  // numbers.
  ExpectRoundTripOfRandomImages<ChargeRecord>();
}

TEST(RecordCodecs, RewrittenTextKeepsBytesAfterItsNul) {
  // The 17 characters are followed by a NUL at byte 17 and the fill 'n' from byte 18.
  ClientRecord r = RecordOf<ClientRecord>(store_test::ClientBytes("Jonathan Smithers", "Acme"));
  SetText(r.Name, "Jo");
  const Bytes image = ImageOf(r);
  // "Jo" and its NUL replace three bytes and "athan Smithers" stays behind them. The length 17 is
  // needed because a string built from the literal alone would end at the NUL.
  EXPECT_EQ(std::string(image.begin(), image.begin() + 18),
            std::string("Jo\0athan Smithers", 17) + '\0');
  EXPECT_EQ(image[18], 'n');  // the fill after the first NUL
  // State has three bytes, so two letters and the NUL fit and the rest is cut off.
  SetText(r.State, "Illinois");
  EXPECT_EQ(TextOf(r.State), "Il");
}

TEST(Coding, SixteenBitNumbers) {
  struct Case {
    // The values take in both ends of the range and the negative marks; -32768 must give 00 80,
    // with the sign in the high byte.
    std::int16_t value;
    std::uint8_t lo, hi;
  } cases[] = {{0, 0, 0},           {1, 1, 0},           {-1, 0xFF, 0xFF},
               {-2, 0xFE, 0xFF},    {32767, 0xFF, 0x7F}, {-32768, 0x00, 0x80},
               {0x1234, 0x34, 0x12}};
  for (const Case& c : cases) {
    std::uint8_t bytes[2];
    EncodeInt16(bytes, c.value);
    EXPECT_EQ(bytes[0], c.lo) << c.value;
    EXPECT_EQ(bytes[1], c.hi) << c.value;
    EXPECT_EQ(DecodeInt16(bytes), c.value);
  }
}

// A slot is free only when the client list hides it: a client marked in
// one field alone is shown, so it is no free slot.
TEST(DeletionMarkers, ClientHiddenAndFreeOnlyWithBoth) {
  struct Case {
    const char* name;
    const char* company;
    bool hidden, free;
  } cases[] = {{"~", "~", true, true},
               {"~gone", "~", true, true},
               {"~gone", "Acme", false, false},
               {"Jo", "~Acme", false, false},
               {"Jo", "Acme", false, false},
               {"J~", "A~", false, false}};
  // In the last case '~' is the second character of both fields, which marks nothing: the first
  // byte alone counts.
  for (const Case& c : cases) {
    const Bytes image = store_test::ClientBytes(c.name, c.company);
    const ConstRecordImage<ClientRecord> view(image.data(), ClientRecord::kSize);
    EXPECT_EQ(IsDeletedClient(view), c.hidden) << c.name << "/" << c.company;
    EXPECT_EQ(IsFreeClientSlot(view), c.free) << c.name << "/" << c.company;
  }
  Bytes image = store_test::ClientBytes("Jo", "Acme");
  // One byte changes in each of the two fields, so "Jo" becomes "~o" and "Acme" becomes "~cme".
  MarkClientDeleted(RecordImage<ClientRecord>(image.data(), ClientRecord::kSize));
  EXPECT_EQ(image[0], '~');
  EXPECT_EQ(image[1], 'o');
  EXPECT_EQ(image[41], '~');
  EXPECT_EQ(image[42], 'c');
}

}  // namespace
