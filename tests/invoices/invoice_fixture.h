// The invoice dialogs used as a user would, from the main window's
// Invoices command, on small data files in a fresh data home.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/test_seam.h"
#include "store/records.h"
#include "tests/store/store_fixture.h"
#include "tests/support/program_fixture.h"

namespace invoices_test {

namespace seam = platform::seam;
using platform::Window;
using store_test::Bytes;

// Builds client, invoice and charge records in memory, lays their file images end to end as whole
// data files, and drives the invoice list from the main window. A test writes those bytes first,
// acts in the list through a callback, then reads records back by position. Records refer to one
// another by that position, counted from 0, so the order given to Records decides what the numbers
// passed to Invoice and Charge mean.
inline store::ClientRecord Client(const char* name, const char* company) {
  store::ClientRecord c;
  store::SetText(c.Name, name);
  store::SetText(c.Company, company);
  return c;
}

inline store::InvoiceRecord Invoice(std::int16_t client, const char* date, const char* number, char paid = 'A') {
  store::InvoiceRecord r;
  r.ClientNumber = client;
  store::SetText(r.Date, date);
  store::SetText(r.Number, number);
  r.Paid = paid;
  return r;
}

inline store::ChargeRecord Charge(std::int16_t invoice, std::int16_t position, const char* description, float amount) {
  store::ChargeRecord r;
  r.InvoiceIndex = invoice;
  r.Position = position;
  store::SetText(r.Description, description);
  r.Amount = amount;
  return r;
}

template <class Record>
Bytes Records(std::initializer_list<Record> records) {
  Bytes out;
  for (const Record& r : records) {
    Bytes image = store_test::ImageOf(r);
    out.insert(out.end(), image.begin(), image.end());
  }
  return out;
}

class InvoiceDialogs : public testsupport::ProgramTest {
 protected:
  template <class Record>
  Record At(const char* file, std::size_t position) {
    // The position is also handed on as a 16-bit number, so it must stay within 32767.
    return store_test::RecordOf<Record>(store_test::RecordAt(Read(file), Record::kSize, position),
                                        static_cast<std::int16_t>(position));
  }
  // Deleted records count too, because a deletion marks the record and leaves it in the file.
  std::size_t Count(const char* file, std::size_t size) { return Read(file).size() / size; }
  // Starts the program (once) and presses Invoices; `act` is the user in the list.
  void InInvoiceList(seam::DialogAction act) { Press(app::kInvoicesCommand, "SELECTINVOICE", std::move(act)); }
  // Copies the texts, so a test can compare them after the dialog is gone.
  static std::vector<std::string> Lines(Window d, int id) {
    std::vector<std::string> lines;
    for (int i = 0; i < d.ListCount(id); ++i) lines.push_back(d.ListText(id, i));
    return lines;
  }
};

}  // namespace invoices_test
