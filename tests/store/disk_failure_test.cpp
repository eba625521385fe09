// Writes that do not reach the disk, on real file systems: a small tmpfs that
// fills up, and read-only bind mounts, both private to this test process.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "store/charges.h"
#include "store/clients.h"
#include "store/books.h"
#include "store/invoices.h"
#include "store/standard_charges.h"
#include "store_fixture.h"
#include "tests/support/private_mounts.h"

namespace {

using namespace store;
using namespace store_test;

class DiskFailure : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (const std::string why = testsupport::PrivateMounts::WhyNot(); !why.empty()) {
      GTEST_SKIP() << "cannot mount file systems for this test (" << why << ")";
    }
  }
  void TearDown() override {
    UnmountAll();
    StoreTest::TearDown();
  }

  void UnmountAll() { mounts_.UnmountAll(); }
  void Mount(const std::filesystem::path& source, const std::filesystem::path& target,
             const char* type, unsigned long flags, const char* options) {
    ASSERT_EQ(mounts_.Mount(source, target, type, flags, options), "");
  }
  void MakeReadOnly(const std::filesystem::path& file) { ASSERT_EQ(mounts_.MakeReadOnly(file), ""); }

  testsupport::PrivateMounts mounts_;
};

// Fills the file system of `dir` to the last page.
void FillUp(const std::filesystem::path& filler) {
  std::ofstream out(filler, std::ios::binary);
  const std::string page(4096, 'F');
  while (out.write(page.data(), static_cast<std::streamsize>(page.size())) && out.flush()) {
  }
}

// One record appended to each data file on a disk with no room for it: the
// file ends short of a page, so the write fills that page and then fails.
struct AppendCase {
  const char* what;
  std::string Books::*file;
  std::size_t size;
  int records;  // records before the append
  std::function<Bytes(int)> record;
  std::function<Status(const Books&, std::int16_t, const Bytes&)> write;
  std::function<std::int16_t(const Books&)> freeSlot;
};

const AppendCase kAppends[] = {
    // 3 clients are 6900 bytes: 1292 left in their second page.
    {"client", &Books::clientFile, ClientRecord::kSize, 3,
     [](int i) { return ClientBytes("Client " + std::to_string(i), "Co"); },
     [](const Books& books, std::int16_t n, const Bytes& b) { return WriteClient(books, n, RecordOf<ClientRecord>(b)); },
     [](const Books& books) {
       ClientRecord r;
       return PrepareNewClient(books, r).IsOk() ? r.Index : std::int16_t{-1};
     }},
    // 9 invoices are 3879 bytes: 217 left.
    {"invoice", &Books::invoiceFile, InvoiceRecord::kSize, 9,
     [](int i) { return InvoiceBytes(0, std::to_string(i)); },
     [](const Books& books, std::int16_t n, const Bytes& b) { return WriteInvoice(books, n, RecordOf<InvoiceRecord>(b)); },
     [](const Books& books) {
       InvoiceRecord r;
       return PrepareNewInvoice(books, r).IsOk() ? r.Index : std::int16_t{-1};
     }},
    // 15 lines are 4065 bytes: 31 left.
    {"charge", &Books::chargeFile, ChargeRecord::kSize, 15,
     [](int i) { return ChargeBytes(1, static_cast<std::int16_t>(i), "line", 1.0f + i); },
     [](const Books& books, std::int16_t n, const Bytes& b) { return WriteCharge(books, n, RecordOf<ChargeRecord>(b)); },
     [](const Books& books) {
       ChargeRecord r;
       return PrepareNewCharge(books, r).IsOk() ? r.Index : std::int16_t{-1};
     }},
    {"standard charge", &Books::standardChargesFile, ChargeRecord::kSize, 15,
     [](int i) { return ChargeBytes(-2, 0, "standard " + std::to_string(i)); },
     [](const Books& books, std::int16_t n, const Bytes& b) {
       return WriteStandardCharge(books, n, RecordOf<ChargeRecord>(b));
     },
     [](const Books& books) {
       ChargeRecord r;
       return PrepareNewStandardCharge(books, r).IsOk() ? r.Index : std::int16_t{-1};
     }},
};

TEST_F(DiskFailure, AppendToAFullDiskIsReportedAndLeavesNoRecord) {
  for (const AppendCase& c : kAppends) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path disk = dir_ / (std::string("disk-") + c.what);
    std::filesystem::create_directory(disk);
    Mount("quorvane-test", disk, "tmpfs", 0, "size=64k");
    const std::filesystem::path path = disk / "data.db";
    books_.*c.file = path.string();
    Bytes before;
    for (int i = 0; i < c.records; ++i) before = Join({before, c.record(i)});
    ASSERT_LT(4096 - before.size() % 4096, c.size) << "the next record must need a page more";
    WriteFile(path, before);
    FillUp(disk / "filler");

    const auto n = static_cast<std::int16_t>(c.records);
    const Status status = c.write(books_, n, c.record(n));
    EXPECT_EQ(status.code, StatusCode::IoError);
    EXPECT_EQ(status.file, path.string());
    EXPECT_EQ(status.reason, "No space left on device");
    EXPECT_EQ(StatusMessage(status),
              "The file " + path.string() + " could not be updated.\n\nNo space left on device.");
    // The bytes that did fit are cut off again: the file is its records.
    EXPECT_EQ(std::filesystem::file_size(path), before.size());
    EXPECT_TRUE(ReadFile(path) == before) << "the records changed";
    EXPECT_EQ(c.freeSlot(books_), n);

    // Rewriting in place needs no room, and once there is room the record
    // goes at the end.
    ASSERT_TRUE(c.write(books_, 0, c.record(99)).IsOk());
    std::filesystem::remove(disk / "filler");
    ASSERT_TRUE(c.write(books_, n, c.record(n)).IsOk());
    const Bytes after = ReadFile(path);
    ASSERT_EQ(after.size(), (c.records + 1) * c.size);
    EXPECT_EQ(RecordAt(after, c.size, 0), c.record(99));
    EXPECT_EQ(RecordAt(after, c.size, c.records), c.record(n));
  }
}

TEST_F(DiskFailure, EveryChangeToAReadOnlyFileIsReported) {
  WriteFile(clients_, Join({ClientBytes("A", "a"), ClientBytes("B", "b")}));
  WriteFile(invoices_, Join({InvoiceBytes(0), InvoiceBytes(1)}));
  WriteFile(charges_, Join({ChargeBytes(0, 0), ChargeBytes(0, 1), ChargeBytes(1, 0)}));
  WriteFile(standardCharges_, ChargeBytes(-2, 0));
  struct Change {
    const char* what;
    std::filesystem::path file;
    std::function<Status()> run;
  } changes[] = {
      {"WriteClient", clients_, [this] { return WriteClient(books_, 0, ClientRecord{}); }},
      {"DeleteClient", clients_, [this] { return DeleteClient(books_, 1); }},
      {"WriteInvoice", invoices_, [this] { return WriteInvoice(books_, 2, InvoiceRecord{}); }},
      {"DeleteInvoice", invoices_, [this] { return DeleteInvoice(books_, 0); }},
      {"WriteCharge", charges_, [this] { return WriteCharge(books_, 1, ChargeRecord{}); }},
      {"DeleteCharge", charges_, [this] { return DeleteCharge(books_, 0, 0); }},
      {"CloseChargeGap", charges_, [this] { return CloseChargeGap(books_, 0, 0); }},
      {"DeleteInvoiceCharges", charges_, [this] { return DeleteInvoiceCharges(books_, 1); }},
      {"SwapChargePositions", charges_, [this] { return SwapChargePositions(books_, 0, 1); }},
      {"WriteStandardCharge", standardCharges_,
       [this] { return WriteStandardCharge(books_, 1, ChargeRecord{}); }},
  };
  std::vector<Bytes> before;
  for (const auto& file : {clients_, invoices_, charges_, standardCharges_}) {
    before.push_back(ReadFile(file));
    MakeReadOnly(file);
  }
  for (const Change& change : changes) {
    const Status status = change.run();
    EXPECT_EQ(status.code, StatusCode::IoError) << change.what;
    EXPECT_EQ(status.file, change.file.string()) << change.what;
    EXPECT_EQ(status.reason, "Read-only file system") << change.what;
  }
  std::size_t i = 0;
  for (const auto& file : {clients_, invoices_, charges_, standardCharges_}) {
    EXPECT_EQ(ReadFile(file), before[i++]) << file;
  }
  // Reading goes on as before, and nothing to change is no failure.
  EXPECT_EQ(ClientListLines(books_).size(), 2u);
  EXPECT_EQ(InvoiceTotal(books_, 0), 2.0f);
  EXPECT_TRUE(CloseChargeGap(books_, 5, 0).IsOk());
  EXPECT_TRUE(DeleteInvoiceCharges(books_, 7).IsOk());
}

// A cascade opens every file it will change before it changes any: one that
// cannot be written leaves all of them as they were, and is the one named.
TEST_F(DiskFailure, CascadeStopsAtAReadOnlyFileAndSaysWhich) {
  // Client 0 has invoices 0 and 1; client 1 has none. Invoice 2 names the
  // end of the file: the next new client's slot.
  const Bytes clients = Join({ClientBytes("A", "a"), ClientBytes("B", "b")});
  const Bytes invoices = Join({InvoiceBytes(0), InvoiceBytes(0), InvoiceBytes(2)});
  const Bytes charges = Join({ChargeBytes(0, 0), ChargeBytes(1, 0), ChargeBytes(2, 0)});
  const auto newClient = [this] { return WriteClient(books_, 2, RecordOf<ClientRecord>(ClientBytes("C", "c"))); };
  struct Case {
    const char* what;
    std::filesystem::path readOnly;
    std::function<Status()> run;
  } cases[] = {
      {"client, invoices read-only", invoices_, [this] { return DeleteClient(books_, 0); }},
      {"client, charges read-only", charges_, [this] { return DeleteClient(books_, 0); }},
      {"invoice, charges read-only", charges_, [this] { return DeleteInvoice(books_, 0); }},
      {"invoices of a client, charges read-only", charges_, [this] { return DeleteClientInvoices(books_, 0); }},
      {"new client, invoices read-only", invoices_, newClient},
      {"new client, charges read-only", charges_, newClient},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnmountAll();
    WriteFile(clients_, clients);
    WriteFile(invoices_, invoices);
    WriteFile(charges_, charges);
    MakeReadOnly(c.readOnly);

    const Status status = c.run();
    EXPECT_EQ(status.code, StatusCode::IoError);
    EXPECT_EQ(status.file, c.readOnly.string());
    EXPECT_EQ(status.reason, "Read-only file system");
    EXPECT_TRUE(ReadFile(clients_) == clients) << "the client stays, with its invoices";
    EXPECT_TRUE(ReadFile(invoices_) == invoices) << "no live invoice lost its lines";
    EXPECT_TRUE(ReadFile(charges_) == charges);
  }

  // A file that has nothing to change need not be writable.
  UnmountAll();
  WriteFile(clients_, clients);
  MakeReadOnly(invoices_);
  MakeReadOnly(charges_);
  ASSERT_TRUE(DeleteClient(books_, 1).IsOk());
  EXPECT_EQ(ReadFile(clients_)[ClientRecord::kSize], '~');
}

}  // namespace
