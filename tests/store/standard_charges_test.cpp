/*
 * Tests how standard charges are added and listed, and the text made from a Status. Each new
 * charge is prepared, filled in and written at the Index it was given, so the next Prepare finds
 * one record more; without the write the same Index would come back. The list is then checked
 * against the positions in the file.
 */
#include "store/standard_charges.h"

#include <gtest/gtest.h>

#include "store/status.h"
#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

using StandardChargesTest = StoreTest;

TEST_F(StandardChargesTest, NewOnesAlwaysGoAtTheEnd) {
  // Even a record that looks deleted in the charge file is no free slot here.
  WriteFile(standardCharges_, Join({ChargeBytes(-2, 0, "Labour"), ChargeBytes(-1, 0, "Odd"),
                                     ChargeBytes(-2, 0, "Parts"), ChargeBytes(-2, 0, "Travel")}));
  // Four records take positions 0 to 3, so the first new one gets 4.
  for (const std::int16_t expected : {4, 5, 6}) {
    ChargeRecord charge = RecordOf<ChargeRecord>(ChargeBytes(1, 1), 99);
    ASSERT_TRUE(PrepareNewStandardCharge(books_, charge).IsOk());
    EXPECT_EQ(charge.Index, expected);
    EXPECT_EQ(ImageOf(charge), Bytes(ChargeRecord::kSize, 0));
    charge.InvoiceIndex = kStandardChargeInvoice;
    SetText(charge.Description, "Added " + std::to_string(expected));
    ASSERT_TRUE(WriteStandardCharge(books_, charge.Index, charge).IsOk());
  }
  const auto all = StandardCharges(books_);
  ASSERT_EQ(all.size(), 7u);
  for (std::size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(all[i].Index, static_cast<std::int16_t>(i));
  EXPECT_EQ(TextOf(all[1].Description), "Odd");
  EXPECT_EQ(TextOf(all[6].Description), "Added 6");
  EXPECT_EQ(all[6].InvoiceIndex, -2);
  EXPECT_EQ(all[6].Position, 0);

  std::filesystem::remove(standardCharges_);
  // A missing file gives an empty list.
  EXPECT_TRUE(StandardCharges(books_).empty());
}

TEST(StatusMessage, NamesTheFileAndTheReason) {
  EXPECT_EQ(StatusMessage(Status::Success()), "");
  EXPECT_EQ(StatusMessage(Status::IoError("/home/jo/clients.db", ENOSPC)),
            "The file /home/jo/clients.db could not be updated.\n\nNo space left on device.");
  EXPECT_EQ(StatusMessage(Status::FileFull("charges.db")),
            "The file charges.db is full.\n\nIt holds 32767 records, the most it can hold.");
}

}  // namespace
