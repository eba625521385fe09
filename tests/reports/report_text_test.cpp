// The report's text from small data files.
#include <gtest/gtest.h>

#include "reports/report_text.h"
#include "tests/invoices/invoice_fixture.h"
#include "tests/store/store_fixture.h"

namespace {

using invoices_test::Charge;
using invoices_test::Client;
using invoices_test::Invoice;
using invoices_test::Records;
using reports::ReportText;
using services::PaidChoice;

// Starts with the empty line that separates the column heads from the rule above. The dashes give
// the widths: 8, 8, 25, 25 and 8.
const std::string kHeader =
    "\r\n"
    "   Date   Invoice#          Company                Contact Name         Amount\r\n"
    " -------- -------- ------------------------- ------------------------- --------\r\n";
const std::string kRule = std::string(80, '-') + "\r\n";

// The tests write small data files, call ReportText directly with a range, a paid choice and a
// report date, and compare the text it returns. No window or dialog takes part. Records refer to
// each other by their place in the file, counted from 0.
class ReportTextTest : public store_test::StoreTest {
 protected:
  void Files() {
    // The second client tests the columns: its contact name is cut at 25 characters, and only the
    // first line of its company, "Bell", is listed.
    store_test::WriteFile(clients_, Records({Client("Jo Smith", "Acme Tool Supply"),
                                             Client("Bo Bell with a very long contact name", "Bell\r\nInc")}));
    // The invoice with client -1 is left out of the report but keeps its place, so number 12345678
    // is still invoice 3 for its charges.
    store_test::WriteFile(invoices_, Records({Invoice(0, "12/25/93", "00000042", 'P'), Invoice(-1, "01/01/94", "7", 'P'),
                                              Invoice(1, "1/2/93", "9"), Invoice(5, "05/14/93", "12345678", 'P')}));
    // Charges are found by invoice, not by their order here: invoice 0 gets 0.10 + 1234.40 =
    // 1234.50 and invoice 3 gets 1000.00 + 0.50 = 1000.50. The charge of invoice -1 counts
    // nowhere.
    store_test::WriteFile(charges_, Records({Charge(0, 1, "b", 0.1f), Charge(3, 0, "c", 1000.0f),
                                             Charge(0, 0, "a", 1234.4f), Charge(-1, 0, "gone", 50.0f),
                                             Charge(3, 1, "d", 0.5f)}));
  }
};

TEST_F(ReportTextTest, EveryLiveInvoiceInFileOrderWithItsClientAndTotal) {
  Files();
  const std::string text = ReportText(books_, "00/00/00", "99/99/99", PaidChoice::PaidAndUnpaid, "05/14/93");
  EXPECT_EQ(text,
            "Invoice Report for 00/00/00 to 99/99/99                    Report Date: 05/14/93\r\n"
            "Both paid and unpaid invoices listing\r\n" +
                kRule + kHeader +
                " 12/25/93 00000042 Acme Tool Supply          Jo Smith                  $1234.50\r\n"
                "   1/2/93 9        Bell                      Bo Bell with a very long  $   0.00\r\n"
                // Client 5 is past the end of the file: the last client's names.
                " 05/14/93 12345678 Bell                      Bo Bell with a very long  $1000.50\r\n" +
                kRule + "Total: $ 2235.00\r\n");
}

TEST_F(ReportTextTest, NoMatchIsAnEmptyListingTotallingZero) {
  Files();
  // The only unpaid invoice is dated 1/2/93, three days before the range starts.
  EXPECT_EQ(ReportText(books_, "1/5/93", "1/31/93", PaidChoice::UnpaidOnly, "05/14/93"),
            "Invoice Report for 01/05/93 to 01/31/93                    Report Date: 05/14/93\r\n"
            "Unpaid invoices listing\r\n" +
                kRule + kHeader + kRule + "Total: $ 0.00\r\n");
}

TEST_F(ReportTextTest, ThePaidChoiceAndTheRangeSelect) {
  Files();
  // The range starts and ends on the dates of the two paid invoices, so both ends must count as
  // inside it.
  const std::string text = ReportText(books_, "05/14/93", "12/25/93", PaidChoice::PaidOnly, "01/01/94");
  EXPECT_NE(text.find("Paid invoices listing\r\n"), std::string::npos);
  EXPECT_NE(text.find(" 12/25/93 00000042"), std::string::npos);
  EXPECT_NE(text.find(" 05/14/93 12345678"), std::string::npos);
  EXPECT_EQ(text.find("1/2/93 9"), std::string::npos);
  EXPECT_NE(text.find("Total: $ 2235.00\r\n"), std::string::npos);
}

TEST_F(ReportTextTest, AnInvoiceFileThatCannotBeOpenedGivesNoTextAtAll) {
  Files();
  std::filesystem::remove(invoices_);
  // Unlike a search without a match, which still gives the title and a zero total, this gives an
  // empty string.
  EXPECT_EQ(ReportText(books_, "00/00/00", "99/99/99", PaidChoice::PaidAndUnpaid, "05/14/93"), "");
}

TEST_F(ReportTextTest, ARangeRunsAcrossTheChangeOfCentury) {
  store_test::WriteFile(clients_, Records({Client("Jo Smith", "Acme Tool Supply")}));
  // Invoices 1 and 4 lie one day outside the range, 5 and 3 exactly on its ends. Number 5 comes
  // last in the file and stays last in the listing, which isn't sorted by date.
  store_test::WriteFile(invoices_, Records({Invoice(0, "11/30/99", "1", 'P'), Invoice(0, "12/15/99", "2", 'A'),
                                            Invoice(0, "01/31/00", "3", 'P'), Invoice(0, "02/01/00", "4", 'P'),
                                            Invoice(0, "12/01/99", "5", 'P')}));
  // The first argument is the place in the file, not the invoice number: 1, 2 and 4 are the
  // invoices numbered 2, 3 and 5, and 10 + 20 + 5 makes 35.00.
  store_test::WriteFile(charges_, Records({Charge(1, 0, "a", 10.0f), Charge(2, 0, "b", 20.0f), Charge(4, 0, "c", 5.0f)}));
  EXPECT_EQ(ReportText(books_, "12/01/99", "01/31/00", PaidChoice::PaidAndUnpaid, "01/03/27"),
            "Invoice Report for 12/01/99 to 01/31/00                    Report Date: 01/03/27\r\n"
            "Both paid and unpaid invoices listing\r\n" +
                kRule + kHeader +
                " 12/15/99 2        Acme Tool Supply          Jo Smith                  $  10.00\r\n"
                " 01/31/00 3        Acme Tool Supply          Jo Smith                  $  20.00\r\n"
                " 12/01/99 5        Acme Tool Supply          Jo Smith                  $   5.00\r\n" +
                kRule + "Total: $ 35.00\r\n");
}

}  // namespace
