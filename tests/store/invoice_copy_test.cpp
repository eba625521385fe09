// An invoice billed again in one change: the same files as making it by
// hand with New and the charge editor, and nothing planned when it cannot be.
#include "store/invoice_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/charges.h"
#include "store/invoices.h"
#include "invoice_by_hand.h"
#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

using InvoiceCopyTest = StoreTest;

// The order must match `names` in the first test, which labels a difference by its place in this
// list.
std::vector<Bytes> Files(const Books& f) {
  return {ReadFile(f.clientFile), ReadFile(f.invoiceFile), ReadFile(f.chargeFile), ReadFile(f.standardChargesFile)};
}

// Date, paid mark 'P' and private notes are fixed to values that a copy must not carry over, so
// taking one along would show in the comparison. The fields add up to one whole record of 431
// bytes: 2 + 9 + 1 + 9 + 90 + 320.
Bytes Invoice(std::int16_t client, std::string_view number, std::string_view printedNotes) {
  return Join({Le16(client), Field("12/25/93", 9), Bytes{'P'}, Field(number, 9, '9'), Field("private", 90, 'v'),
               Field(printedNotes, 320, 'r')});
}

// `write` must lay down the same starting files each time it is called, because a case runs it
// twice: before the planned copy and again before the copy by hand. `original` and `slot` are
// record positions in the invoice file, counted from 0.
struct CopyCase {
  const char* what;
  std::function<void(const Books&)> write;
  std::int16_t original;
  std::int16_t slot;       // the new invoice's
  std::int32_t lines;
};

// Both ways start from the same bytes, and whole files are compared rather than records, so a
// wrong slot or a leftover line shows as well as a wrong value.
TEST_F(InvoiceCopyTest, GivesTheFilesThatNewAndTheChargeEditorGiveByHand) {
  const Bytes clients = Join({ClientBytes("Ann", "A"), ClientBytes("Bo", "B")});
  const std::vector<CopyCase> cases{
      {"free slots in both files, leftovers on the invoice's slot, a line past a gap",
       [&](const Books& f) {
         WriteFile(f.clientFile, clients);
         // Client -1 marks slot 1 as deleted, so the copy goes there and not to the end, slot 3.
         // The deleted "9" does not count; 41 is the greatest live number, which makes the copy
         // "00000042".
         WriteFile(f.invoiceFile, Join({Invoice(1, "00000041", "Monthly\r\nthanks"), InvoiceBytes(-1, "9"),
                                        Invoice(0, "7", "")}));
         // Invoice 0 has lines at Positions 0, 1 and 3; reading stops at the missing 2, so two are
         // copied. Slots 2 and 6 belong to invoice 1, the slot being reused, and have to be
         // deleted first, or the new invoice would show them as its own. With 1, 2, 6 and 7 then
         // free, the two lines go to 1 and 2, lowest first.
         WriteFile(f.chargeFile,
                   Join({ChargeBytes(0, 1, "second", 2.25f, 5), ChargeBytes(-1, 0, "gone"), ChargeBytes(1, 0, "left 0"),
                         ChargeBytes(0, 0, "first", 100.0f, 9), ChargeBytes(2, 0, "other"),
                         ChargeBytes(0, 3, "hidden past a gap"), ChargeBytes(1, 1, "left 1"), ChargeBytes(-1, 0, "gone")}));
       },
       0, 1, 2},
      {"nothing free: both at the end, a description filling its field",
       [&](const Books& f) {
         WriteFile(f.clientFile, clients);
         // Both records are live, so the copy is appended as slot 2. "A-1" is not all digits and
         // is passed over; "0099" gives "0100", keeping four digits.
         WriteFile(f.invoiceFile, Join({Invoice(0, "A-1", "notes"), Invoice(1, "0099", "")}));
         WriteFile(f.chargeFile, Join({ChargeBytes(1, 0, std::string(262, 'x'), 1.5f), ChargeBytes(1, 1, "two", -3.0f),
                                       ChargeBytes(0, 0, "a")}));
       },
       1, 2, 2},
      {"an invoice without lines over an incomplete record",
       [&](const Books& f) {
         WriteFile(f.clientFile, clients);
         // The 20 stray bytes are too short for a record and do not count as a slot, so the new
         // invoice is slot 1 and starts where they start. The empty number leaves nothing to count
         // from: the copy gets "00000001".
         WriteFile(f.invoiceFile, Join({Invoice(1, "", "all\r\nof it"), Bytes(20, 'z')}));
         WriteFile(f.chargeFile, ChargeBytes(-1, 0));
       },
       0, 1, 0},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.write(books_);
    InvoiceCopy plan = PlanInvoiceCopy(books_, c.original, "01/05/27");
    ASSERT_TRUE(plan.status.IsOk()) << StatusMessage(plan.status);
    EXPECT_EQ(plan.invoice.Index, c.slot);
    EXPECT_EQ(plan.lines, c.lines);
    ASSERT_TRUE(plan.changes.Apply(books_).IsOk());
    const std::vector<Bytes> together = Files(books_);

    // The planned copy has changed the files, so the case is written again; otherwise the copy by
    // hand would find the slot taken and number one higher.
    c.write(books_);
    const InvoiceRecord byHand = BillAgainByHand(books_, c.original, "01/05/27");
    EXPECT_EQ(byHand.Index, c.slot);
    EXPECT_EQ(std::string(TextOf(plan.invoice.Number)), std::string(TextOf(byHand.Number)));
    const std::vector<Bytes> oneByOne = Files(books_);
    const char* names[] = {"clients", "invoices", "charges", "standard charges"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(together[i], oneByOne[i]) << names[i];
  }
}

// Checks the copy's values outright, which the comparison above cannot do: there both ways could
// be wrong alike.
TEST_F(InvoiceCopyTest, TheCopyIsLikeTheOriginalWhereItShouldBe) {
  WriteFile(books_.clientFile, ClientBytes("Ann", "A"));
  WriteFile(books_.invoiceFile, Join({Invoice(0, "00001041", "Thanks\r\nagain"), InvoiceBytes(0, "X9")}));
  // The lines lie in the file in reverse. Position, not the slot, decides their order, so
  // Consulting at 0 comes out before Travel at 1.
  WriteFile(books_.chargeFile, Join({ChargeBytes(0, 1, "Travel", 45.0f), ChargeBytes(0, 0, "Consulting", 127.5f)}));
  InvoiceCopy plan = PlanInvoiceCopy(books_, 0, "1/2/27");
  ASSERT_TRUE(plan.status.IsOk());
  ASSERT_TRUE(plan.changes.Apply(books_).IsOk());
  InvoiceRecord made;
  ReadInvoice(books_, 2, made);
  EXPECT_EQ(made.ClientNumber, 0);
  EXPECT_EQ(TextOf(made.Date), "1/2/27  ");
  EXPECT_EQ(made.Paid, 'A');
  EXPECT_EQ(TextOf(made.Number), "00001042");
  EXPECT_EQ(TextOf(made.PrivateNotes), "");
  EXPECT_EQ(TextOf(made.PrintedNotes), "Thanks\r\nagain");
  std::vector<std::string> lines;
  for (const ChargeRecord& line : InvoiceCharges(books_, 2))
    lines.push_back(std::string(TextOf(line.Description)) + " " + std::to_string(line.Amount));
  EXPECT_EQ(lines, (std::vector<std::string>{"Consulting 127.500000", "Travel 45.000000"}));
}

TEST_F(InvoiceCopyTest, NothingIsPlannedWithoutRoomOrWithoutTheOriginal) {
  WriteFile(books_.clientFile, ClientBytes("Ann", "A"));
  // Slot 1 is deleted and therefore free, so a refusal for want of room can come from the charge
  // file alone.
  WriteFile(books_.invoiceFile, Join({InvoiceBytes(0, "1"), InvoiceBytes(-1, "2"), InvoiceBytes(0, "3")}));
  // Zero records are live lines of invoice 0: two more lines fill the file.
  MakeZeroFile(charges_, ChargeRecord::kSize, kMaxRecords - 2);
  {
    Bytes charges = ReadFile(charges_);
    for (const Bytes& line : {ChargeBytes(2, 0, "a"), ChargeBytes(2, 1, "b")}) charges.insert(charges.end(), line.begin(), line.end());
    WriteFile(charges_, charges);
  }
  const InvoiceCopy noRoom = PlanInvoiceCopy(books_, 2, "01/05/27");
  EXPECT_EQ(noRoom.status.code, StatusCode::Full);
  EXPECT_EQ(noRoom.status.file, books_.chargeFile);
  EXPECT_EQ(noRoom.room, 0);
  EXPECT_EQ(noRoom.lines, 2);
  EXPECT_TRUE(noRoom.changes.Apply(books_).IsOk());  // nothing planned, nothing written
  EXPECT_EQ(std::filesystem::file_size(charges_), std::uintmax_t{ChargeRecord::kSize} * kMaxRecords);
  // Invoice 0 shows one line (the first at Position 0), and has no room either.
  EXPECT_EQ(PlanInvoiceCopy(books_, 0, "01/05/27").status.code, StatusCode::Full);

  // Slot 1 lies within the file but is deleted, and 7 is past its three records: both count as a
  // missing original.
  const InvoiceCopy deleted = PlanInvoiceCopy(books_, 1, "01/05/27");
  EXPECT_EQ(deleted.status.code, StatusCode::IoError);
  EXPECT_EQ(deleted.status.file, books_.invoiceFile);
  EXPECT_EQ(PlanInvoiceCopy(books_, 7, "01/05/27").status.code, StatusCode::IoError);

  // Zero records are live invoices of client 0, so original 0 exists but no slot is free. The
  // charge file is still full too; the status names the invoice file, so that shortage is the one
  // reported.
  MakeZeroFile(invoices_, InvoiceRecord::kSize, kMaxRecords);
  const InvoiceCopy full = PlanInvoiceCopy(books_, 0, "01/05/27");
  EXPECT_EQ(full.status.code, StatusCode::Full);
  EXPECT_EQ(full.status.file, books_.invoiceFile);
}

}  // namespace
