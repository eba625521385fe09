// How changes reach the disk, seen through the system calls themselves: this
// test binary is linked with --wrap for pwrite and fdatasync, so that it can
// count them, cut writes short and make them fail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "store/charges.h"
#include "store/clients.h"
#include "store/invoices.h"
#include "store_fixture.h"

extern "C" ssize_t __real_pwrite(int fd, const void* data, size_t size, off_t offset);
extern "C" int __real_fdatasync(int fd);

namespace {

struct WriteCall {
  std::size_t size;
  off_t offset;
};

// What the wrapped calls do; reset for every test.
struct Seam {
  std::vector<WriteCall> writes;
  int syncs = 0;
  std::size_t mostPerWrite = 0;  // 0: no limit
  int failWriteNumber = -1;      // 0-based, among all writes
  int writeError = EIO;
  int syncError = 0;
} seam;

}  // namespace

extern "C" ssize_t __wrap_pwrite(int fd, const void* data, size_t size, off_t offset) {
  const int number = static_cast<int>(seam.writes.size());
  seam.writes.push_back({size, offset});
  if (number == seam.failWriteNumber) {
    errno = seam.writeError;
    return -1;
  }
  if (seam.mostPerWrite != 0) size = std::min(size, seam.mostPerWrite);
  return __real_pwrite(fd, data, size, offset);
}

extern "C" int __wrap_fdatasync(int fd) {
  ++seam.syncs;
  if (seam.syncError != 0) {
    errno = seam.syncError;
    return -1;
  }
  return __real_fdatasync(fd);
}

namespace {

using namespace store;
using namespace store_test;

class WriteCalls : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    seam = Seam{};
  }
  const ClientRecord client_ = RecordOf<ClientRecord>(ClientBytes("Jo", "Acme"));
};

TEST_F(WriteCalls, ARecordIsOneWriteOfItsWholeImageThenOneFlush) {
  WriteFile(clients_, Repeat(ClientBytes("A", "a"), 3));
  ASSERT_TRUE(WriteClient(books_, 2, client_).IsOk());
  ASSERT_EQ(seam.writes.size(), 1u);
  EXPECT_EQ(seam.writes[0].size, ClientRecord::kSize);
  EXPECT_EQ(seam.writes[0].offset, 2 * 2300);
  EXPECT_EQ(seam.syncs, 1);
}

TEST_F(WriteCalls, ShortWritesAreCarriedOn) {
  seam.mostPerWrite = 100;
  ASSERT_TRUE(WriteClient(books_, 0, client_).IsOk());
  EXPECT_EQ(seam.writes.size(), 23u);
  EXPECT_EQ(seam.syncs, 1);
  EXPECT_EQ(ReadFile(clients_), ClientBytes("Jo", "Acme"));
}

TEST_F(WriteCalls, AFailedFlushIsReportedAndNotTriedAgain) {
  seam.syncError = EIO;
  const Status status = WriteClient(books_, 0, client_);
  EXPECT_EQ(status.code, StatusCode::IoError);
  EXPECT_EQ(status.file, clients_.string());
  EXPECT_EQ(status.reason, "Input/output error");
  EXPECT_EQ(seam.syncs, 1);
}

TEST_F(WriteCalls, ReadingWritesNothing) {
  WriteFile(clients_, ClientBytes("A", "a"));
  WriteFile(invoices_, InvoiceBytes(0));
  WriteFile(charges_, ChargeBytes(0, 0));
  ClientRecord client;
  ReadClient(books_, 0, client);
  ASSERT_TRUE(PrepareNewClient(books_, client).IsOk());
  ClientListLines(books_);
  LiveInvoices(books_);
  InvoiceCharges(books_, 0);
  const std::int16_t all[] = {0};
  InvoiceTotals(books_, all);
  EXPECT_TRUE(CloseChargeGap(books_, 3, 0).IsOk());  // nothing behind Position 3
  EXPECT_TRUE(seam.writes.empty());
  EXPECT_EQ(seam.syncs, 0);
}

// Client 0 with invoices 0 and 2; invoice 0 has 3 lines, invoice 2 one.
class CascadeCalls : public WriteCalls {
 protected:
  void SetUp() override {
    WriteCalls::SetUp();
    WriteFile(clients_, Join({ClientBytes("A", "a"), ClientBytes("B", "b")}));
    invoicesBefore_ = Join({InvoiceBytes(0), InvoiceBytes(1), InvoiceBytes(0)});
    chargesBefore_ = Join({ChargeBytes(0, 0), ChargeBytes(1, 0), ChargeBytes(0, 1),
                            ChargeBytes(2, 0), ChargeBytes(0, 2)});
    WriteFile(invoices_, invoicesBefore_);
    WriteFile(charges_, chargesBefore_);
  }
  Bytes invoicesBefore_, chargesBefore_;
};

TEST_F(CascadeCalls, EachFileIsFlushedOnceWhateverIsDeleted) {
  ASSERT_TRUE(DeleteClient(books_, 0).IsOk());
  // A flush for each of the three files, and one write for each: the
  // changed records of a file that lie less than a page apart go out in one
  // write with the records between them as they were (invoice 1, line 1).
  EXPECT_EQ(seam.syncs, 3);
  ASSERT_EQ(seam.writes.size(), 3u);
  const std::size_t sizes[] = {ClientRecord::kSize, 3 * InvoiceRecord::kSize, 5 * ChargeRecord::kSize};
  for (std::size_t i = 0; i < seam.writes.size(); ++i) {
    EXPECT_EQ(seam.writes[i].size, sizes[i]) << i;
    EXPECT_EQ(seam.writes[i].offset, 0) << i;
  }
  Bytes invoices = invoicesBefore_;
  invoices[0] = invoices[1] = invoices[2 * InvoiceRecord::kSize] = invoices[2 * InvoiceRecord::kSize + 1] = 0xFF;
  EXPECT_EQ(ReadFile(invoices_), invoices);
}

// Deleting invoice 0, whose two lines stand `apart` records from each other
// among lines of invoice 1: closer than a page (4096 bytes between them),
// one write from the first to the second; farther, a write for each.
TEST_F(WriteCalls, LinesAPageApartAreWrittenApart) {
  struct Case {
    int apart;
    std::vector<WriteCall> writes;
  } cases[] = {
      {1, {{2 * ChargeRecord::kSize, 0}}},
      {15, {{16 * ChargeRecord::kSize, 0}}},  // 14 lines, 3794 bytes, between
      {16, {{17 * ChargeRecord::kSize, 0}}},  // 4065 bytes
      {17, {{ChargeRecord::kSize, 0}, {ChargeRecord::kSize, 17 * ChargeRecord::kSize}}},  // 4336
      {40, {{ChargeRecord::kSize, 0}, {ChargeRecord::kSize, 40 * ChargeRecord::kSize}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apart);
    WriteFile(invoices_, Join({InvoiceBytes(0), InvoiceBytes(0)}));
    Bytes charges = Repeat(ChargeBytes(1, 0), c.apart + 2);
    const Bytes first = ChargeBytes(0, 0);
    const Bytes second = ChargeBytes(0, 1);
    std::copy(first.begin(), first.end(), charges.begin());
    std::copy(second.begin(), second.end(), charges.begin() + c.apart * ChargeRecord::kSize);
    WriteFile(charges_, charges);
    seam = Seam{};

    ASSERT_TRUE(DeleteInvoice(books_, 0).IsOk());
    ASSERT_EQ(seam.writes.size(), 1u + c.writes.size());  // the invoice, then the lines
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
      EXPECT_EQ(seam.writes[i + 1].size, c.writes[i].size) << i;
      EXPECT_EQ(seam.writes[i + 1].offset, c.writes[i].offset) << i;
    }
    // Both lines deleted, the second with the Position it had then (0).
    Bytes expected = charges;
    for (const std::size_t at : {std::size_t{0}, c.apart * ChargeRecord::kSize}) {
      expected[at] = expected[at + 1] = 0xFF;
      expected[at + 2] = expected[at + 3] = 0;
    }
    EXPECT_EQ(ReadFile(charges_), expected);
    EXPECT_EQ(seam.syncs, 2);
  }
}

// Deleting a line: the deleted charge goes out first, with the lines right
// behind it in the same write; only then the lines that move up elsewhere,
// those before it in the file included, so that no two lines ever share a
// Position on disk.
TEST_F(WriteCalls, ADeletedLineGoesOutBeforeAnyLineMovesUp) {
  // Invoice 0's lines: Position 1 at slot 0, 0 at slot 1, 2 at slot 2, 3 at
  // slot 40; invoice 1's lines fill the other slots.
  Bytes charges = Repeat(ChargeBytes(1, 0), 41);
  const std::pair<std::size_t, Bytes> lines[] = {
      {0, ChargeBytes(0, 1)}, {1, ChargeBytes(0, 0)}, {2, ChargeBytes(0, 2)}, {40, ChargeBytes(0, 3)}};
  for (const auto& [slot, bytes] : lines) {
    std::copy(bytes.begin(), bytes.end(), charges.begin() + static_cast<std::ptrdiff_t>(slot * ChargeRecord::kSize));
  }
  WriteFile(charges_, charges);

  ASSERT_TRUE(DeleteCharge(books_, 1, 0).IsOk());
  const WriteCall expected[] = {{2 * ChargeRecord::kSize, 1 * ChargeRecord::kSize},
                                {ChargeRecord::kSize, 0},
                                {ChargeRecord::kSize, 40 * ChargeRecord::kSize}};
  ASSERT_EQ(seam.writes.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(seam.writes[i].size, expected[i].size) << i;
    EXPECT_EQ(seam.writes[i].offset, expected[i].offset) << i;
  }
  EXPECT_EQ(seam.syncs, 1);
  std::vector<std::int16_t> inLineOrder;  // charge indexes
  for (const ChargeRecord& line : InvoiceCharges(books_, 0)) inLineOrder.push_back(line.Index);
  EXPECT_EQ(inLineOrder, (std::vector<std::int16_t>{0, 2, 40}));
}

TEST_F(CascadeCalls, AFailedInvoiceWriteKeepsTheLines) {
  seam.failWriteNumber = 1;  // the client, then both invoices in one write
  const Status status = DeleteClient(books_, 0);
  EXPECT_EQ(status.code, StatusCode::IoError);
  EXPECT_EQ(status.file, invoices_.string());
  EXPECT_EQ(ReadFile(charges_), chargesBefore_);
  EXPECT_EQ(seam.syncs, 1);  // the client's; nothing reached the invoice file
}

TEST_F(CascadeCalls, AFailedDeletionOfALineClosesNoGap) {
  seam.failWriteNumber = 0;
  seam.writeError = ENOSPC;
  const Status status = DeleteCharge(books_, 0, 0);
  EXPECT_EQ(status.reason, "No space left on device");
  EXPECT_EQ(seam.writes.size(), 1u);
  EXPECT_EQ(ReadFile(charges_), chargesBefore_);
  EXPECT_EQ(InvoiceCharges(books_, 0).size(), 3u);
}

}  // namespace
