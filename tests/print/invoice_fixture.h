// An invoice to print, its client and its charges in data files of a fresh
// directory, which is also the Windows directory with the settings file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "store/books.h"
#include "store/records.h"
#include "tests/store/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace print_test {

struct Charge {
  std::string description;
  float amount = 0.0f;
};

// `count` charges of one line each, "Line 1", "Line 2", ..., of 1.00 each.
std::vector<Charge> OneLineCharges(int count);

store::ClientRecord Client(const char* name, const char* company, const char* address2 = "");

class InvoiceFiles : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the client file with these clients.
  void WriteClients(const std::vector<store::ClientRecord>& clients);
  // Writes the charge file: a charge of another invoice first, then the
  // given charges of invoice 1 stored in reverse order, so that only their
  // Positions give their order.
  void WriteCharges(const std::vector<Charge>& charges);
  void WriteSetting(const char* key, const std::string& value);
  // Invoice 1 of client 0: number "00001234", dated 12/25/93.
  store::InvoiceRecord Invoice(const char* printedNotes = "") const;

  testsupport::TempDir home;
  store::Books books;  // the data files in `home`; also the window's books
};

}  // namespace print_test
