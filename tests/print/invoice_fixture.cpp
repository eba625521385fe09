/*
 * Builds the data files an invoice is loaded from, so that a test can choose clients, charges and
 * settings and then print. SetUp points QUORVANE_HOME at the test's directory and leaves one
 * client and no charges of invoice 1; a test calls the file writers again, before it loads, to put
 * other records there. The record from Invoice ties the files together: its Index 1 is the number
 * WriteCharges gives its charges, and its ClientNumber 0 is the first client written.
 */
#include "tests/print/invoice_fixture.h"

#include <cstdlib>

#include "platform/profile.h"
#include "services/program_state.h"

namespace print_test {

using store_test::Bytes;

std::vector<Charge> OneLineCharges(int count) {
  std::vector<Charge> out;
  for (int i = 1; i <= count; ++i) out.push_back({"Line " + std::to_string(i), 1.0f});
  return out;
}

store::ClientRecord Client(const char* name, const char* company, const char* address2) {
  store::ClientRecord c;
  store::SetText(c.Name, name);
  store::SetText(c.Company, company);
  store::SetText(c.Address1, "1 Main St");
  store::SetText(c.Address2, address2);
  store::SetText(c.City, "Springfield");
  store::SetText(c.State, "IL");
  store::SetText(c.Zip, "62701");
  return c;
}

void InvoiceFiles::SetUp() {
  ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
  books = {home.File("clients.db"), home.File("invoices.db"), home.File("charges.db"), home.File("scharges.db"),
           home.File("clients.db.journal")};
  services::WindowBooks = books;
  WriteClients({Client("Ann Archer", "Acme")});
  WriteCharges({});
}

// WindowBooks outlives the fixture, so it must not go on naming this test's files.
void InvoiceFiles::TearDown() { services::WindowBooks = {}; }

void InvoiceFiles::WriteClients(const std::vector<store::ClientRecord>& clients) {
  Bytes bytes;
  for (const store::ClientRecord& c : clients) {
    Bytes one = store_test::ImageOf(c);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  store_test::WriteFile(home.path() / "clients.db", bytes);
}

void InvoiceFiles::WriteCharges(const std::vector<Charge>& charges) {
  Bytes bytes = store_test::ChargeBytes(0, 0, "Another invoice's line", 99.0f);
  // Testing i before taking one off ends the loop at zero without wrapping the unsigned index;
  // three charges are stored with positions 2, 1, 0.
  for (std::size_t i = charges.size(); i-- > 0;) {
    Bytes one = store_test::ChargeBytes(1, static_cast<std::int16_t>(i), charges[i].description, charges[i].amount);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  store_test::WriteFile(home.path() / "charges.db", bytes);
}

void InvoiceFiles::WriteSetting(const char* key, const std::string& value) {
  ASSERT_TRUE(platform::WritePrivateProfileString("Quorvane", key, value, "quorvan.ini"));
}

store::InvoiceRecord InvoiceFiles::Invoice(const char* printedNotes) const {
  store::InvoiceRecord invoice;
  invoice.Index = 1;
  invoice.ClientNumber = 0;
  store::SetText(invoice.Date, "12/25/93");
  invoice.Paid = 'A';
  store::SetText(invoice.Number, "00001234");
  store::SetText(invoice.PrintedNotes, printedNotes);
  return invoice;
}

}  // namespace print_test
