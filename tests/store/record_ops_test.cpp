// What reading, preparing and writing one record does, the same for the
// four data files except where a file's own rule differs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/charges.h"
#include "store/clients.h"
#include "store/books.h"
#include "store/invoices.h"
#include "store/standard_charges.h"
#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

// Each data file has a struct like this one with the same static members: its path, the bytes of a
// live or a free record, and the read, prepare and write calls under test. The tests below are
// written once against these names and run with each struct as TypeParam.
struct Clients {
  using Record = ClientRecord;
  static std::string Path(const Books& b) { return b.clientFile; }
  static Bytes Live(int k) { return ClientBytes("Client " + std::to_string(k), "Company"); }
  // Both fields beginning with '~' make a free slot, whatever follows.
  static std::optional<Bytes> Free(int k) {
    // An odd k gives the bare marks and an even k marks with text behind them, so Free(1) and
    // Free(2) put both forms into one file.
    return k % 2 ? ClientBytes("~", "~") : ClientBytes("~Name", "~Company");
  }
  static void Read(const Books& b, std::int16_t n, Record& r) { ReadClient(b, n, r); }
  static Status Prepare(const Books& b, Record& r) { return PrepareNewClient(b, r); }
  static Status Write(const Books& b, std::int16_t n, const Record& r) { return WriteClient(b, n, r); }
  // A read that runs past the end leaves Index at the number of records in the file: 3 for a file
  // of three, though the fields are those of record 2.
  static constexpr bool kPastEndIndexIsCount = true;
};

struct Invoices {
  using Record = InvoiceRecord;
  static std::string Path(const Books& b) { return b.invoiceFile; }
  // k becomes the ClientNumber, which tells the records apart. It must not be -1, since that is
  // the mark of a free slot.
  static Bytes Live(int k) { return InvoiceBytes(static_cast<std::int16_t>(k)); }
  static std::optional<Bytes> Free(int) { return InvoiceBytes(-1); }
  static void Read(const Books& b, std::int16_t n, Record& r) { ReadInvoice(b, n, r); }
  static Status Prepare(const Books& b, Record& r) { return PrepareNewInvoice(b, r); }
  static Status Write(const Books& b, std::int16_t n, const Record& r) { return WriteInvoice(b, n, r); }
  static constexpr bool kPastEndIndexIsCount = true;
};

struct Charges {
  using Record = ChargeRecord;
  static std::string Path(const Books& b) { return b.chargeFile; }
  static Bytes Live(int k) {
    return ChargeBytes(static_cast<std::int16_t>(k), 0, "charge", 1.0f * k);
  }
  // InvoiceIndex -1 alone makes the slot free; the Position of 3 left in it plays no part.
  static std::optional<Bytes> Free(int) { return ChargeBytes(-1, 3); }
  static void Read(const Books& b, std::int16_t n, Record& r) { ReadCharge(b, n, r); }
  static Status Prepare(const Books& b, Record& r) { return PrepareNewCharge(b, r); }
  static Status Write(const Books& b, std::int16_t n, const Record& r) { return WriteCharge(b, n, r); }
  // Here a read past the end leaves Index at the last record itself, 2 for a file of three, and a
  // read that finds no record leaves Index alone.
  static constexpr bool kPastEndIndexIsCount = false;
};

struct StandardCharges {
  using Record = ChargeRecord;
  static std::string Path(const Books& b) { return b.standardChargesFile; }
  // InvoiceIndex is -2 in each standard charge, so the number in the description is what tells two
  // of them apart.
  static Bytes Live(int k) { return ChargeBytes(-2, 0, "standard " + std::to_string(k), 2.5f); }
  static std::optional<Bytes> Free(int) { return std::nullopt; }  // new ones always go at the end
  static void Read(const Books& b, std::int16_t n, Record& r) { ReadStandardCharge(b, n, r); }
  static Status Prepare(const Books& b, Record& r) { return PrepareNewStandardCharge(b, r); }
  static Status Write(const Books& b, std::int16_t n, const Record& r) { return WriteStandardCharge(b, n, r); }
  static constexpr bool kPastEndIndexIsCount = false;
};

template <class Kind>
class RecordOps : public StoreTest {
 protected:
  using Record = typename Kind::Record;
  // Named again here so that the test bodies can reach the size as TestFixture::kSize.
  static constexpr std::size_t kSize = Record::kSize;

  // Record k of the result is Kind::Live(k), so a test can name the bytes it expects at a position
  // without keeping a copy of them.
  Bytes Records(int count) {
    Bytes out;
    for (int k = 0; k < count; ++k) {
      const Bytes one = Kind::Live(k);
      out.insert(out.end(), one.begin(), one.end());
    }
    return out;
  }
  // A record that holds something already, to see what an operation leaves.
  Record Filled() { return RecordOf<Record>(Kind::Live(77), 42); }
  // The path is looked up in books_ at each call, so this follows a test that points books_
  // elsewhere.
  Bytes File() { return ReadFile(Kind::Path(this->books_)); }
};

using Kinds = ::testing::Types<Clients, Invoices, Charges, StandardCharges>;
TYPED_TEST_SUITE(RecordOps, Kinds);

TYPED_TEST(RecordOps, ReadsRecordByPositionAndPastTheEndTheLastOne) {
  WriteFile(TypeParam::Path(this->books_), this->Records(3));
  auto record = this->Filled();
  TypeParam::Read(this->books_, 1, record);
  EXPECT_EQ(ImageOf(record), TypeParam::Live(1));
  EXPECT_EQ(record.Index, 1);

  // 3 is the first position past the end of three records and 200 lies far beyond; both must give
  // record 2.
  for (const std::int16_t pastEnd : {3, 200}) {
    // A new record for each round, or the fields left by the round before could pass for a
    // successful read.
    auto past = this->Filled();
    TypeParam::Read(this->books_, pastEnd, past);
    EXPECT_EQ(ImageOf(past), TypeParam::Live(2)) << pastEnd;
    EXPECT_EQ(past.Index, TypeParam::kPastEndIndexIsCount ? 3 : 2) << pastEnd;
  }

  // A negative position is never reached: clients and invoices read on to
  // the end; the charge files read nothing.
  auto negative = this->Filled();
  TypeParam::Read(this->books_, -1, negative);
  if (TypeParam::kPastEndIndexIsCount) {
    EXPECT_EQ(ImageOf(negative), TypeParam::Live(2));
    EXPECT_EQ(negative.Index, 3);
  } else {
    // 77 and 42 are what Filled() put in, so neither the fields nor Index were touched.
    EXPECT_EQ(ImageOf(negative), TypeParam::Live(77));
    EXPECT_EQ(negative.Index, 42);
  }
}

TYPED_TEST(RecordOps, ReadOfEmptyOrUnopenableFileKeepsTheFields) {
  auto record = this->Filled();
  // SetUp has already created the file with no bytes in it.
  TypeParam::Read(this->books_, 0, record);  // empty file
  EXPECT_EQ(ImageOf(record), TypeParam::Live(77));
  // The file could be opened, so clients and invoices store its count, 0. In the loop below
  // nothing can be opened and read, and 42 stays for them too.
  EXPECT_EQ(record.Index, TypeParam::kPastEndIndexIsCount ? 0 : 42);

  for (const auto& path : {this->dir_ / "missing.db", this->dir_}) {
    // Replacing the four data paths at once lets the same line serve each Kind. The journal's path
    // is kept because TearDown still looks there for a pending journal.
    this->books_ = {path.string(), path.string(), path.string(), path.string(), this->books_.journalFile};
    auto untouched = this->Filled();
    TypeParam::Read(this->books_, 0, untouched);
    EXPECT_EQ(ImageOf(untouched), TypeParam::Live(77)) << path;
    EXPECT_EQ(untouched.Index, 42) << path;
  }
}

TYPED_TEST(RecordOps, IncompleteTailIsNotARecord) {
  constexpr std::size_t kSize = TestFixture::kSize;
  Bytes file = this->Records(2);
  const Bytes tail = TypeParam::Live(9);
  // 100 bytes are fewer than the smallest record, a charge of 271, so the tail is incomplete for
  // each Kind.
  file.insert(file.end(), tail.begin(), tail.begin() + 100);
  WriteFile(TypeParam::Path(this->books_), file);

  auto record = this->Filled();
  TypeParam::Read(this->books_, 2, record);
  EXPECT_EQ(ImageOf(record), TypeParam::Live(1));
  EXPECT_EQ(record.Index, TypeParam::kPastEndIndexIsCount ? 2 : 1);

  auto fresh = this->Filled();
  ASSERT_TRUE(TypeParam::Prepare(this->books_, fresh).IsOk());
  EXPECT_EQ(fresh.Index, 2);  // the new record goes over the tail

  // Position 5 lies past the two whole records, so the write lands at position 2, over the tail.
  // Were it appended after the tail, the size would be three records and 100 bytes, and later
  // records would be out of step.
  const auto written = RecordOf<typename TypeParam::Record>(TypeParam::Live(5));
  ASSERT_TRUE(TypeParam::Write(this->books_, 5, written).IsOk());
  const Bytes after = this->File();
  ASSERT_EQ(after.size(), 3 * kSize);
  EXPECT_EQ(RecordAt(after, kSize, 2), TypeParam::Live(5));
  EXPECT_EQ(RecordAt(after, kSize, 1), TypeParam::Live(1));
}

TYPED_TEST(RecordOps, PrepareClearsTheRecordAndGivesTheFreeSlot) {
  using Record = typename TypeParam::Record;
  const Bytes zeros(TestFixture::kSize, 0);
  auto record = this->Filled();
  ASSERT_TRUE(TypeParam::Prepare(this->books_, record).IsOk());
  EXPECT_EQ(record.Index, 0) << "empty file";
  EXPECT_EQ(ImageOf(record), zeros);

  WriteFile(TypeParam::Path(this->books_), this->Records(5));
  // The Prepare above zeroed the record, so it is filled again to show that this one clears it
  // too.
  record = this->Filled();
  ASSERT_TRUE(TypeParam::Prepare(this->books_, record).IsOk());
  EXPECT_EQ(record.Index, 5) << "no free slot: the end";

  // Standard charges give no value here and skip this part, as they have no free slots.
  if (const auto free = TypeParam::Free(1)) {
    // Two free slots: the first is taken. The record passed in is not looked at.
    WriteFile(TypeParam::Path(this->books_),
              Join({TypeParam::Live(0), *free, TypeParam::Live(2), *TypeParam::Free(2)}));
    // The record passed in looks like a free slot itself and carries Index 9; the result must
    // still be slot 1 and all zeros.
    record = RecordOf<Record>(*free, 9);
    ASSERT_TRUE(TypeParam::Prepare(this->books_, record).IsOk());
    EXPECT_EQ(record.Index, 1);
    EXPECT_EQ(ImageOf(record), zeros);
  }
}

TYPED_TEST(RecordOps, PrepareSaysWhyItCannotAndLeavesTheRecord) {
  const std::string path = TypeParam::Path(this->books_);
  std::filesystem::remove(path);
  auto record = this->Filled();
  Status status = TypeParam::Prepare(this->books_, record);
  EXPECT_EQ(status.code, StatusCode::IoError);
  EXPECT_EQ(status.file, path);
  EXPECT_EQ(status.reason, "No such file or directory");
  // A Prepare that fails must not clear the record first: the caller still has its fields and its
  // Index.
  EXPECT_EQ(ImageOf(record), TypeParam::Live(77));
  EXPECT_EQ(record.Index, 42);

  // Zero records are live in every file: 32766 of them leave one slot.
  MakeZeroFile(path, TestFixture::kSize, kMaxRecords - 1);
  ASSERT_TRUE(TypeParam::Prepare(this->books_, record).IsOk());
  // 32766 records take the indexes 0 to 32765, so the one slot left is 32766, the last index a
  // full file uses.
  EXPECT_EQ(record.Index, 32766);

  MakeZeroFile(path, TestFixture::kSize, kMaxRecords);
  // Filled again, since the success above cleared the record and an untouched one could not be
  // told from a cleared one.
  record = this->Filled();
  status = TypeParam::Prepare(this->books_, record);
  EXPECT_EQ(status.code, StatusCode::Full);
  EXPECT_EQ(status.file, path);
  EXPECT_EQ(ImageOf(record), TypeParam::Live(77));
  EXPECT_EQ(record.Index, 42);
}

TYPED_TEST(RecordOps, WriteReplacesInPlaceOrAppends) {
  constexpr std::size_t kSize = TestFixture::kSize;
  using Record = typename TypeParam::Record;
  WriteFile(TypeParam::Path(this->books_), this->Records(3));

  // The middle record is replaced so that a write at a wrong offset or of a wrong length shows in
  // a neighbour on either side.
  ASSERT_TRUE(TypeParam::Write(this->books_, 1, RecordOf<Record>(TypeParam::Live(8))).IsOk());
  Bytes file = this->File();
  ASSERT_EQ(file.size(), 3 * kSize);
  EXPECT_EQ(RecordAt(file, kSize, 0), TypeParam::Live(0));
  EXPECT_EQ(RecordAt(file, kSize, 1), TypeParam::Live(8));
  EXPECT_EQ(RecordAt(file, kSize, 2), TypeParam::Live(2));

  ASSERT_TRUE(TypeParam::Write(this->books_, 3, RecordOf<Record>(TypeParam::Live(4))).IsOk());
  // The file now holds four records. Position 40 does not leave a gap of 36 but becomes record 4,
  // which makes five in all.
  ASSERT_TRUE(TypeParam::Write(this->books_, 40, RecordOf<Record>(TypeParam::Live(5))).IsOk());
  file = this->File();
  ASSERT_EQ(file.size(), 5 * kSize);
  EXPECT_EQ(RecordAt(file, kSize, 3), TypeParam::Live(4));
  EXPECT_EQ(RecordAt(file, kSize, 4), TypeParam::Live(5));
}

TYPED_TEST(RecordOps, WriteRefusesWhatWouldDamageTheFile) {
  constexpr std::size_t kSize = TestFixture::kSize;
  using Record = typename TypeParam::Record;
  const std::string path = TypeParam::Path(this->books_);
  const Record record = RecordOf<Record>(TypeParam::Live(6));
  WriteFile(path, this->Records(2));

  Status status = TypeParam::Write(this->books_, -1, record);
  EXPECT_EQ(status.code, StatusCode::IoError);
  // The system's text for EINVAL.
  EXPECT_EQ(status.reason, "Invalid argument");
  EXPECT_EQ(this->File(), this->Records(2)) << "nothing written at a negative offset";

  // A full file takes no 32768th record, but its records can be rewritten.
  MakeZeroFile(path, kSize, kMaxRecords);
  // 32767 is the largest std::int16_t and would be the index of the 32768th record.
  status = TypeParam::Write(this->books_, 32767, record);
  EXPECT_EQ(status.code, StatusCode::Full);
  EXPECT_EQ(std::filesystem::file_size(path), kSize * kMaxRecords);
  ASSERT_TRUE(TypeParam::Write(this->books_, 32766, record).IsOk());
  // This reads the whole file into memory, about 75 MB for clients (2300 * 32767 bytes).
  const Bytes file = this->File();
  ASSERT_EQ(file.size(), kSize * kMaxRecords);
  EXPECT_EQ(RecordAt(file, kSize, 32766), TypeParam::Live(6));

  // A file that cannot be opened is not created; the caller hears why.
  std::filesystem::remove(path);
  status = TypeParam::Write(this->books_, 0, record);
  EXPECT_EQ(status.code, StatusCode::IoError);
  EXPECT_EQ(status.file, path);
  EXPECT_EQ(status.reason, "No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(path));

  this->books_ = {this->dir_.string(), this->dir_.string(), this->dir_.string(), this->dir_.string(),
                  this->books_.journalFile};
  status = TypeParam::Write(this->books_, 0, record);
  EXPECT_EQ(status.code, StatusCode::IoError);
  // The system's text for EISDIR: a directory cannot be opened for writing.
  EXPECT_EQ(status.reason, "Is a directory");
}

}  // namespace
