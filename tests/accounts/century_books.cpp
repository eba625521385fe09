/*
 * Builds client, invoice and charge records in memory and writes their images as the database
 * files that the tests open. Records link by position, counted from 0: an invoice holds the
 * position of its client, a charge that of its invoice. The order of the lists is therefore data,
 * and an entry put in the middle shifts the links behind it. A change here also changes the sums
 * in the header's table and in the tests.
 */
#include "tests/accounts/century_books.h"

#include <fstream>

#include "store/records.h"
#include "tests/store/store_fixture.h"

namespace accounts_test {
namespace {

using store_test::Bytes;

store::ClientRecord Client(const char* name, const char* company, const char* notes = "") {
  store::ClientRecord c;
  store::SetText(c.Name, name);
  store::SetText(c.Company, company);
  store::SetText(c.Address1, "12 Main Street");
  store::SetText(c.City, "Springfield");
  store::SetText(c.State, "IL");
  store::SetText(c.Zip, "62704");
  store::SetText(c.Notes, notes);
  return c;
}

store::InvoiceRecord Invoice(std::int16_t client, const char* date, const char* number, char paid = 'A') {
  store::InvoiceRecord r;
  r.ClientNumber = client;
  store::SetText(r.Date, date);
  store::SetText(r.Number, number);
  r.Paid = paid;
  return r;
}

store::ChargeRecord Charge(std::int16_t invoice, std::int16_t position, const char* description, float amount) {
  store::ChargeRecord r;
  r.InvoiceIndex = invoice;
  r.Position = position;
  store::SetText(r.Description, description);
  r.Amount = amount;
  return r;
}

template <class Record>
Bytes Records(std::initializer_list<Record> records) {
  // The images stand back to back with no header or separator, so a record is found by its
  // position alone.
  Bytes out;
  for (const Record& r : records) {
    const Bytes image = store_test::ImageOf(r);
    out.insert(out.end(), image.begin(), image.end());
  }
  return out;
}

}  // namespace

void WriteCenturyBooks(const std::filesystem::path& home) {
  store_test::WriteFile(
      home / "clients.db",
      Records({Client("Jo Smith", "Acme Tool Supply", "Call before noon\r\nE-mail: jo@acme.example\r\nE-mail: jo@home.example"),
               Client("Bo Bell", ""), Client("Cy Cole", "Cole & Sons"), Client("~", "~"),
               Client("Di Dunn", "Dunn Ltd", "E-mail: di@dunn.example")}));
  // A client number of -1 marks the invoice as deleted. It keeps its place at position 9, so
  // 00001007 behind it stays at 10, where its charge of 40.00 points.
  store::InvoiceRecord deleted = Invoice(0, "12/01/26", "00001099");
  deleted.ClientNumber = -1;
  store_test::WriteFile(home / "invoices.db",
                        Records({Invoice(0, "12/15/99", "00001001"), Invoice(0, "11/20/26", "00001002"),
                                 Invoice(0, "12/10/26", "00001003"), Invoice(1, "10/01/26", "00001004"),
                                 Invoice(1, "11/01/26", "00001005"), Invoice(2, "11/01/26", "00001006", 'P'),
                                 Invoice(3, "11/01/26", "00001008"), Invoice(4, "01/10/27", "00001009"),
                                 Invoice(1, "12/04/26", "00001010"), deleted, Invoice(2, "01/03/00", "00001007")}));
  // Invoice 0 gets 100.00 + 20.00 = 120.00. Position 8 (00001010) has no charge and so comes to
  // 0.00.
  store_test::WriteFile(home / "charges.db",
                        Records({Charge(0, 0, "Hinges, brass", 100.0f), Charge(0, 1, "Delivery", 20.0f),
                                 Charge(1, 0, "Paint", 200.0f), Charge(2, 0, "Screws", 50.0f),
                                 Charge(3, 0, "Shelving", 300.0f), Charge(4, 0, "Rope", 75.5f),
                                 Charge(5, 0, "Paid for", 99.0f), Charge(6, 0, "Of nobody", 10.0f),
                                 Charge(7, 0, "Later", 60.0f), Charge(9, 0, "Deleted", 5.0f),
                                 Charge(10, 0, "Ladder", 40.0f)}));
  store_test::WriteFile(home / "scharges.db", {});
  // The last line ends with a line break, so a test can append a setting that still falls in this
  // section.
  std::ofstream(home / "quorvan.ini") << "[Quorvane]\r\nCompanyLine1=Quorvane Supply Co.\r\nCompanyLine2=Ann Owner\r\n"
                                         "CompanyLine3=1 Market Square\r\nCompanyLine5=Springfield, IL  62701\r\n";
}

}  // namespace accounts_test
