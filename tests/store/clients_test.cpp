// The client list's lines, the free-slot rule and deleting a client with
// everything that hangs on it.
#include "store/clients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "store/charges.h"
#include "store/invoices.h"
#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

using ClientsTest = StoreTest;

constexpr std::size_t kClient = ClientRecord::kSize;
constexpr std::size_t kInvoice = InvoiceRecord::kSize;
constexpr std::size_t kCharge = ChargeRecord::kSize;

TEST_F(ClientsTest, ListLineIsNameColumnOf20ThenCompany) {
  Bytes nameWithoutNul = ClientBytes("", "No NUL in Name");
  std::fill(nameWithoutNul.begin(), nameWithoutNul.begin() + 41, 'N');
  Bytes companyWithoutNul = ClientBytes("Jo", "");
  std::fill(companyWithoutNul.begin() + 41, companyWithoutNul.begin() + 82, 'C');
  struct Case {
    Bytes client;
    std::string line;
  } cases[] = {
      {ClientBytes("Jo Smith", "Acme Tool Supply"), " Jo Smith            Acme Tool Supply"},
      {ClientBytes("Nineteen characters", "Co"), " Nineteen characters Co"},
      {ClientBytes("Twenty-five characters!!!", "Co"), " Twenty-five charact Co"},
      {ClientBytes("", "Nameless"), std::string(21, ' ') + "Nameless"},
      {ClientBytes("Jo", ""), " Jo" + std::string(18, ' ')},
      {nameWithoutNul, " " + std::string(19, 'N') + " No NUL in Name"},
      {companyWithoutNul, " Jo" + std::string(18, ' ') + std::string(41, 'C')},
      {ClientBytes("\xE9l\xE8ve", "Caf\xE9"), " \xE9l\xE8ve" + std::string(15, ' ') + "Caf\xE9"},
  };
  Bytes file;
  for (const Case& c : cases) file.insert(file.end(), c.client.begin(), c.client.end());
  WriteFile(clients_, file);

  const auto lines = ClientListLines(books_);
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, cases[i].line) << i;
    EXPECT_EQ(lines[i].clientNumber, static_cast<std::int16_t>(i));
  }
}

TEST_F(ClientsTest, ListHidesOnlyClientsMarkedInBothFields) {
  const Bytes tail(kClient - 1, 'x');
  WriteFile(clients_, Join({ClientBytes("Ann", "A Co"), ClientBytes("~", "~"),
                            ClientBytes("~Bob", "B Co"), ClientBytes("Cy", "~C Co"),
                            ClientBytes("~", "~ Co"), ClientBytes("Di", "D Co"), tail}));
  const auto lines = ClientListLines(books_);
  std::vector<std::int16_t> numbers;
  for (const auto& line : lines) numbers.push_back(line.clientNumber);
  EXPECT_EQ(numbers, (std::vector<std::int16_t>{0, 2, 3, 5}));
  EXPECT_EQ(lines[1].text, " ~Bob                B Co");

  std::filesystem::remove(clients_);
  EXPECT_TRUE(ClientListLines(books_).empty());
  ClientRecord client;
  EXPECT_EQ(PrepareNewClient(books_, client).code, StatusCode::IoError);
}

TEST_F(ClientsTest, DeletedClientsSlotIsTakenByTheNextNewClient) {
  WriteFile(clients_, Join({ClientBytes("A", "a"), ClientBytes("B", "b"), ClientBytes("C", "c")}));
  ASSERT_TRUE(DeleteClient(books_, 1).IsOk());

  ClientRecord client;
  ASSERT_TRUE(PrepareNewClient(books_, client).IsOk());
  EXPECT_EQ(client.Index, 1);
  SetText(client.Name, "New");
  SetText(client.Company, "Newco");
  ASSERT_TRUE(WriteClient(books_, client.Index, client).IsOk());

  ASSERT_TRUE(PrepareNewClient(books_, client).IsOk());
  EXPECT_EQ(client.Index, 3);
  std::vector<std::string> lines;
  for (const auto& line : ClientListLines(books_)) lines.push_back(line.text.substr(1, 3));
  EXPECT_EQ(lines, (std::vector<std::string>{"A  ", "New", "C  "}));
}

// A new client takes a slot no live client has: invoices that still name it
// (left by a delete that did not finish) go before it, with their lines. A
// client that is rewritten keeps its invoices.
TEST_F(ClientsTest, NewClientInAFreeSlotInheritsNoInvoices) {
  // Client 1 is deleted; client 2 is live, though its Name begins with '~'.
  const Bytes clients = Join({ClientBytes("A", "a"), ClientBytes("~", "~"), ClientBytes("~Bob", "B Co")});
  // Invoices 1 and 4 name the free slot 1, invoice 3 the slot past the end.
  const Bytes invoices = Join({InvoiceBytes(0), InvoiceBytes(1), InvoiceBytes(2), InvoiceBytes(3),
                               InvoiceBytes(1)});
  const Bytes charges = Join({ChargeBytes(1, 0), ChargeBytes(0, 0), ChargeBytes(4, 0),
                              ChargeBytes(1, 1), ChargeBytes(3, 0), ChargeBytes(2, 0)});
  struct Case {
    std::int16_t writtenAt;
    std::size_t storedAt;
    std::vector<std::int16_t> liveInvoices;
  } cases[] = {
      {1, 1, {0, 2, 3}},        // the deleted slot
      {3, 3, {0, 1, 2, 4}},     // the end of the file
      {9, 3, {0, 1, 2, 4}},     // past the end: appended
      {0, 0, {0, 1, 2, 3, 4}},  // a live client rewritten
      {2, 2, {0, 1, 2, 3, 4}},  // likewise, whatever its Name
  };
  const ClientRecord client = RecordOf<ClientRecord>(ClientBytes("New", "Newco"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writtenAt);
    WriteFile(clients_, clients);
    WriteFile(invoices_, invoices);
    WriteFile(charges_, charges);
    ASSERT_TRUE(WriteClient(books_, c.writtenAt, client).IsOk());

    EXPECT_EQ(RecordAt(ReadFile(clients_), kClient, c.storedAt), ImageOf(client));
    std::vector<std::int16_t> live;
    for (const auto& invoice : LiveInvoices(books_)) live.push_back(invoice.Index);
    EXPECT_EQ(live, c.liveInvoices);
    for (std::int16_t invoice = 0; invoice < 5; ++invoice) {
      const bool kept = std::find(live.begin(), live.end(), invoice) != live.end();
      EXPECT_EQ(InvoiceCharges(books_, invoice).size(), kept ? (invoice == 1 ? 2u : 1u) : 0u) << invoice;
    }
  }
}

// Client 1 has invoices 0, 2 and 4, with charges in shuffled file order;
// client 0 and client 2 have one invoice each, and invoice 3 is deleted.
class ClientCascade : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    clientsBefore_ = Join({ClientBytes("A", "a"), ClientBytes("B", "b"), ClientBytes("C", "c")});
    invoicesBefore_ = Join({InvoiceBytes(1), InvoiceBytes(0), InvoiceBytes(1), InvoiceBytes(-1),
                             InvoiceBytes(1), InvoiceBytes(2)});
    chargesBefore_ = Join({
        ChargeBytes(4, 2, "4c"),  // 0
        ChargeBytes(0, 1, "0b"),  // 1
        ChargeBytes(1, 0, "1a"),  // 2
        ChargeBytes(4, 0, "4a"),  // 3
        ChargeBytes(-1, 5, "x"),  // 4
        ChargeBytes(0, 0, "0a"),  // 5
        ChargeBytes(4, 1, "4b"),  // 6
        ChargeBytes(2, 0, "2a"),  // 7
        ChargeBytes(5, 0, "5a"),  // 8
        ChargeBytes(3, 0, "3a"),  // 9: a leftover of the deleted invoice 3
    });
    WriteFile(clients_, clientsBefore_);
    WriteFile(invoices_, invoicesBefore_);
    WriteFile(charges_, chargesBefore_);
  }

  Bytes clientsBefore_, invoicesBefore_, chargesBefore_;
};

// A file's bytes with some records changed: (position, offset, new bytes).
struct Patch {
  std::size_t position, offset;
  Bytes bytes;
};
Bytes Patched(Bytes file, std::size_t size, std::initializer_list<Patch> patches) {
  for (const Patch& p : patches) {
    std::copy(p.bytes.begin(), p.bytes.end(), file.begin() + p.position * size + p.offset);
  }
  return file;
}

TEST_F(ClientCascade, DeleteClientDeletesItsInvoicesAndTheirChargesOnly) {
  ASSERT_TRUE(DeleteClient(books_, 1).IsOk());
  EXPECT_EQ(ReadFile(clients_), Patched(clientsBefore_, kClient, {{1, 0, {'~'}}, {1, 41, {'~'}}}));
  EXPECT_EQ(ReadFile(invoices_), Patched(invoicesBefore_, kInvoice,
                                         {{0, 0, Le16(-1)}, {2, 0, Le16(-1)}, {4, 0, Le16(-1)}}));
  // Each invoice's charges go in file order, each closing the gap among the
  // rest: invoice 4's lines at 2, 0, 1 are deleted at Positions 2, 0, 0;
  // invoice 0's at 1, 0 keep theirs.
  EXPECT_EQ(ReadFile(charges_), Patched(chargesBefore_, kCharge,
                                        {{0, 0, Join({Le16(-1), Le16(2)})},
                                         {3, 0, Join({Le16(-1), Le16(0)})},
                                         {6, 0, Join({Le16(-1), Le16(0)})},
                                         {1, 0, Join({Le16(-1), Le16(1)})},
                                         {5, 0, Join({Le16(-1), Le16(0)})},
                                         {7, 0, Join({Le16(-1), Le16(0)})}}));
  std::vector<std::int16_t> numbers;
  for (const auto& line : ClientListLines(books_)) numbers.push_back(line.clientNumber);
  EXPECT_EQ(numbers, (std::vector<std::int16_t>{0, 2}));
}

TEST_F(ClientCascade, ClientWithNoInvoicesOrOutsideTheFile) {
  ASSERT_TRUE(DeleteClientInvoices(books_, 7).IsOk());
  ASSERT_TRUE(DeleteClient(books_, 3).IsOk());  // no such client: nothing written past the end
  EXPECT_EQ(ReadFile(clients_), clientsBefore_);
  EXPECT_EQ(ReadFile(invoices_), invoicesBefore_);
  EXPECT_EQ(ReadFile(charges_), chargesBefore_);
  EXPECT_EQ(DeleteClient(books_, -1).code, StatusCode::IoError);
  EXPECT_EQ(ReadFile(clients_), clientsBefore_);
}

TEST_F(ClientCascade, UnopenableFilesStopTheCascadeAtTheFirstOfThem) {
  // No client file: nothing at all happens, and the caller hears of it.
  std::filesystem::remove(clients_);
  const Status status = DeleteClient(books_, 1);
  EXPECT_EQ(status.code, StatusCode::IoError);
  EXPECT_EQ(status.file, clients_.string());
  EXPECT_EQ(ReadFile(invoices_), invoicesBefore_);

  // No invoice file: the client goes; there are no invoices to delete.
  WriteFile(clients_, clientsBefore_);
  std::filesystem::remove(invoices_);
  ASSERT_TRUE(DeleteClient(books_, 1).IsOk());
  EXPECT_EQ(ReadFile(clients_)[kClient], '~');
  EXPECT_EQ(ReadFile(charges_), chargesBefore_);
}

TEST_F(ClientsTest, MoreThan200InvoicesAllGo) {
  constexpr int kInvoices = 250;
  Bytes invoices, charges;
  for (int i = 0; i < kInvoices; ++i) {
    const Bytes invoice = InvoiceBytes(0);
    invoices.insert(invoices.end(), invoice.begin(), invoice.end());
    for (int line = 0; line < 2; ++line) {
      const Bytes charge =
          ChargeBytes(static_cast<std::int16_t>(i), static_cast<std::int16_t>(line));
      charges.insert(charges.end(), charge.begin(), charge.end());
    }
  }
  invoices = Join({invoices, InvoiceBytes(1)});
  charges = Join({charges, ChargeBytes(kInvoices, 0, "kept", 9.0f)});
  WriteFile(clients_, Join({ClientBytes("A", "a"), ClientBytes("B", "b")}));
  WriteFile(invoices_, invoices);
  WriteFile(charges_, charges);

  ASSERT_TRUE(DeleteClient(books_, 0).IsOk());
  EXPECT_EQ(LiveInvoices(books_).size(), 1u);
  EXPECT_EQ(LiveInvoices(books_)[0].Index, kInvoices);
  const Bytes after = ReadFile(charges_);
  for (int i = 0; i < 2 * kInvoices; ++i) {
    ASSERT_EQ(RecordAt(after, kCharge, i)[0], 0xFF) << "charge " << i;
  }
  EXPECT_EQ(InvoiceTotal(books_, kInvoices), 9.0f);
  ChargeRecord charge;
  ASSERT_TRUE(PrepareNewCharge(books_, charge).IsOk());
  EXPECT_EQ(charge.Index, 0);
}

}  // namespace
