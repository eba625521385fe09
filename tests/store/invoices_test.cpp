// Whole-file reads of invoices and deleting invoices with their lines.
#include "store/invoices.h"

#include <gtest/gtest.h>

#include "store/charges.h"
#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

using InvoicesTest = StoreTest;

TEST_F(InvoicesTest, LiveInvoicesSkipDeletedOnesAndKeepFilePositions) {
  // Only client -1 means deleted; -2 is kept as live. The 430 zero bytes are one short of a
  // record: read as one, they would be a live invoice of client 0 and the count would be 4.
  WriteFile(invoices_, Join({InvoiceBytes(3, "1"), InvoiceBytes(-1, "2"), InvoiceBytes(0, "3"),
                             InvoiceBytes(-2, "4"), Bytes(430, 0)}));
  const auto invoices = LiveInvoices(books_);
  ASSERT_EQ(invoices.size(), 3u);
  EXPECT_EQ(invoices[0].Index, 0);
  EXPECT_EQ(invoices[1].Index, 2);
  EXPECT_EQ(TextOf(invoices[1].Number), "3");
  EXPECT_EQ(invoices[2].Index, 3);
  EXPECT_EQ(invoices[2].ClientNumber, -2);

  std::filesystem::remove(invoices_);
  EXPECT_TRUE(LiveInvoices(books_).empty());
}

TEST_F(InvoicesTest, DeleteInvoiceTakesItsLinesAndLeavesOthersPositions) {
  WriteFile(invoices_, Repeat(InvoiceBytes(0), 5));
  // Invoice 3 has slots 0, 2 and 4, invoice 2 has 1 and 3, mixed so that the delete must go by
  // each line's invoice and not by a run of slots.
  const Bytes charges =
      Join({ChargeBytes(3, 1, "3b"), ChargeBytes(2, 0, "2a"), ChargeBytes(3, 0, "3a"),
            ChargeBytes(2, 1, "2b"), ChargeBytes(3, 2, "3c")});
  WriteFile(charges_, charges);
  ASSERT_TRUE(DeleteInvoice(books_, 3).IsOk());

  const Bytes after = ReadFile(charges_);
  // FF FF is -1 in a line's first two bytes, its invoice. Deleting marks the slot and moves
  // nothing, so other lines keep their places.
  for (const std::size_t slot : {0u, 2u, 4u}) {
    EXPECT_EQ(RecordAt(after, ChargeRecord::kSize, slot)[0], 0xFF) << slot;
    EXPECT_EQ(RecordAt(after, ChargeRecord::kSize, slot)[1], 0xFF) << slot;
  }
  for (const std::size_t slot : {1u, 3u}) {
    EXPECT_EQ(RecordAt(after, ChargeRecord::kSize, slot),
              RecordAt(charges, ChargeRecord::kSize, slot));
  }
  // The invoice is marked the same way in its client number; its other bytes have to stay as they
  // were.
  Bytes deletedInvoice = InvoiceBytes(0);
  deletedInvoice[0] = deletedInvoice[1] = 0xFF;
  EXPECT_EQ(RecordAt(ReadFile(invoices_), InvoiceRecord::kSize, 3), deletedInvoice);

  // The lowest of the freed slots is offered first; the invoice's slot too.
  ChargeRecord charge;
  ASSERT_TRUE(PrepareNewCharge(books_, charge).IsOk());
  EXPECT_EQ(charge.Index, 0);
  InvoiceRecord invoice;
  // Preparing reserves nothing: until the record is written its slot stays free, so a second call
  // offers 3 again.
  ASSERT_TRUE(PrepareNewInvoice(books_, invoice).IsOk());
  EXPECT_EQ(invoice.Index, 3);
  ASSERT_TRUE(PrepareNewInvoice(books_, invoice).IsOk());  // a New given up, then another
  EXPECT_EQ(invoice.Index, 3);
}

TEST_F(InvoicesTest, DeleteInvoicesRefusesNegativeIndexesAndIgnoresOnesPastTheEnd) {
  const Bytes invoices = Repeat(InvoiceBytes(1), 2);
  WriteFile(invoices_, invoices);
  WriteFile(charges_, Join({ChargeBytes(1, 0), ChargeBytes(5, 0)}));
  // Index 0 is valid and comes first: the list must be refused as a whole before an invoice is
  // marked, or invoice 0 would already be gone.
  const std::int16_t withNegative[] = {0, -1};
  EXPECT_EQ(DeleteInvoices(books_, withNegative).code, StatusCode::IoError);
  EXPECT_EQ(ReadFile(invoices_), invoices);

  // Past the end nothing is written to the invoice file; lines that name
  // such an invoice still go, as they did.
  ASSERT_TRUE(DeleteInvoice(books_, 5).IsOk());
  EXPECT_EQ(ReadFile(invoices_), invoices);
  EXPECT_TRUE(InvoiceCharges(books_, 5).empty());
  EXPECT_EQ(InvoiceCharges(books_, 1).size(), 1u);
}

}  // namespace
