// Many new clients in one change: the same files as the client editor's New
// and OK give, one client after another.
#include "store/client_additions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "store/clients.h"
#include "store/books.h"
#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

using ClientAdditionsTest = StoreTest;

ClientRecord Named(const char* name, const char* company) {
  ClientRecord c;
  SetText(c.Name, name);
  SetText(c.Company, company);
  SetText(c.Notes, "line\r\nline");
  return c;
}

// Free slots of both kinds, invoices left over on deleted slots and on the
// positions past the end, each with lines, and an incomplete record at the end.
void WriteMixedFiles(const Books& f) {
  WriteFile(f.clientFile, Join({ClientBytes("Ann", "A"), ClientBytes("~", "~"), ClientBytes("~Bob", "B Co"),
                                ClientBytes("Cy", "C"), ClientBytes("~", "~ old"), Bytes(100, 'x')}));
  WriteFile(f.invoiceFile, Join({InvoiceBytes(1), InvoiceBytes(0), InvoiceBytes(4), InvoiceBytes(2), InvoiceBytes(5),
                                 InvoiceBytes(6), InvoiceBytes(9)}));
  WriteFile(f.chargeFile, Join({ChargeBytes(0, 0), ChargeBytes(0, 1), ChargeBytes(1, 0), ChargeBytes(2, 0),
                                ChargeBytes(0, 2), ChargeBytes(3, 0), ChargeBytes(4, 0), ChargeBytes(5, 1),
                                ChargeBytes(5, 0), ChargeBytes(6, 0)}));
}

std::vector<Bytes> Files(const Books& f) {
  return {ReadFile(f.clientFile), ReadFile(f.invoiceFile), ReadFile(f.chargeFile), ReadFile(f.standardChargesFile)};
}

TEST_F(ClientAdditionsTest, GiveTheFilesTheEditorGivesClientByClient) {
  const std::vector<ClientRecord> clients{Named("N1", "1"), Named("N2", "2"), Named("N3", "3"), Named("N4", "4"),
                                          Named("N5", "5")};
  WriteMixedFiles(books_);
  ClientAdditions plan = PlanClientAdditions(books_, clients);
  ASSERT_TRUE(plan.status.IsOk());
  EXPECT_EQ(plan.added, 5);
  EXPECT_EQ(plan.skipped, 0);
  EXPECT_EQ(plan.room, 2 + kMaxRecords - 5);  // "~Bob" is a client the list shows, no free slot
  ASSERT_TRUE(plan.changes.Apply(books_).IsOk());
  const std::vector<Bytes> together = Files(books_);

  WriteMixedFiles(books_);
  for (const ClientRecord& c : clients) {
    ClientRecord editing;
    ASSERT_TRUE(PrepareNewClient(books_, editing).IsOk());
    const std::int16_t slot = editing.Index;
    editing = c;
    ASSERT_TRUE(WriteClient(books_, slot, editing).IsOk());
  }
  const std::vector<Bytes> oneByOne = Files(books_);
  const char* names[] = {"clients", "invoices", "charges", "standard charges"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(together[i], oneByOne[i]) << names[i];
}

// Clients marked deleted in one field alone are shown by the client list:
// an import passes over them, as New does, and leaves their bytes, their
// invoices and the invoices' lines as they were.
TEST_F(ClientAdditionsTest, ClientsMarkedInOneFieldAloneAreNeverTaken) {
  const Bytes clients = Join({ClientBytes("~Ann", "A"), ClientBytes("Bo", "~B"), ClientBytes("~", "~")});
  WriteFile(books_.clientFile, clients);
  WriteFile(books_.invoiceFile, Join({InvoiceBytes(0), InvoiceBytes(1)}));
  WriteFile(books_.chargeFile, Join({ChargeBytes(0, 0), ChargeBytes(1, 0)}));
  const std::vector<Bytes> before = Files(books_);
  ClientRecord editing;
  ASSERT_TRUE(PrepareNewClient(books_, editing).IsOk());
  EXPECT_EQ(editing.Index, 2) << "New takes the slot marked in both fields";

  ClientAdditions plan = PlanClientAdditions(books_, std::vector<ClientRecord>{Named("N1", "1"), Named("N2", "2")});
  ASSERT_TRUE(plan.status.IsOk());
  EXPECT_EQ(plan.room, 1 + kMaxRecords - 3);
  ASSERT_TRUE(plan.changes.Apply(books_).IsOk());
  const Bytes after = ReadFile(books_.clientFile);
  ASSERT_EQ(after.size(), 4 * ClientRecord::kSize);
  EXPECT_EQ(Bytes(after.begin(), after.begin() + 2 * ClientRecord::kSize),
            Bytes(clients.begin(), clients.begin() + 2 * ClientRecord::kSize));
  EXPECT_EQ(Bytes(after.begin() + 2 * ClientRecord::kSize, after.end()),
            Join({ImageOf(Named("N1", "1")), ImageOf(Named("N2", "2"))}))
      << "the free slot, then the end of the file";
  EXPECT_EQ(ReadFile(books_.invoiceFile), before[1]) << "their invoices stay";
  EXPECT_EQ(ReadFile(books_.chargeFile), before[2]) << "and the invoices' lines";
}

TEST_F(ClientAdditionsTest, SkipsClientsThereAndRefusesMoreThanTheRoom) {
  WriteFile(books_.clientFile, Join({ImageOf(Named("Ann", "A")), ClientBytes("~", "~")}));
  const std::vector<ClientRecord> again{Named("Ann", "A"), Named("Bo", "B"), Named("Bo", "B")};
  const ClientAdditions plan = PlanClientAdditions(books_, again);
  EXPECT_TRUE(plan.status.IsOk());
  EXPECT_EQ(plan.added, 1);
  EXPECT_EQ(plan.skipped, 2);

  MakeZeroFile(books_.clientFile, ClientRecord::kSize, kMaxRecords - 1);
  const ClientAdditions full = PlanClientAdditions(books_, std::vector<ClientRecord>{Named("A", ""), Named("B", "")});
  EXPECT_EQ(full.status.code, StatusCode::Full);
  EXPECT_EQ(full.room, 1);
  EXPECT_EQ(full.added, 2);
  EXPECT_TRUE(full.changes.Apply(books_).IsOk());  // nothing planned, nothing written
  EXPECT_EQ(std::filesystem::file_size(books_.clientFile),
            std::uintmax_t{ClientRecord::kSize} * (kMaxRecords - 1));
}

}  // namespace
