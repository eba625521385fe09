#include "invoice_by_hand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/charges.h"
#include "store/invoice_numbers.h"
#include "store/invoices.h"

namespace store_test {

store::InvoiceRecord BillAgainByHand(const store::Books& books, std::int16_t original, std::string_view date) {
  store::InvoiceRecord like;
  store::ReadInvoice(books, original, like);
  const std::vector<store::ChargeRecord> lines = store::InvoiceCharges(books, original);
  // New, the client picked, the leftovers of the slot deleted.
  store::InvoiceRecord made;
  EXPECT_TRUE(store::PrepareNewInvoice(books, made).IsOk());
  made.ClientNumber = like.ClientNumber;
  EXPECT_TRUE(store::DeleteInvoiceCharges(books, made.Index).IsOk());
  store::SetText(made.Date, date);
  made.Paid = store::kUnpaidInvoice;
  store::SetText(made.Number, store::NextInvoiceNumber(books));
  // The charge editor's New for each line, in order.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    store::ChargeRecord charge;
    EXPECT_TRUE(store::PrepareNewCharge(books, charge).IsOk());
    charge.InvoiceIndex = made.Index;
    charge.Position = static_cast<std::int16_t>(i);
    store::SetText(charge.Description, store::TextOf(lines[i].Description));
    charge.Amount = lines[i].Amount;
    EXPECT_TRUE(store::WriteCharge(books, charge.Index, charge).IsOk());
  }
  // The editor's Close takes the printed notes as typed, the date padded.
  std::string padded(date);
  padded.resize(8, ' ');
  store::SetText(made.Date, padded);
  store::SetText(made.PrintedNotes, store::TextOf(like.PrintedNotes));
  EXPECT_TRUE(store::WriteInvoice(books, made.Index, made).IsOk());
  return made;
}

}  // namespace store_test
