// The paths of the four data files, program-wide.
#pragma once

#include <string>

namespace store {

struct DataFiles {
  std::string ClientFile = "clients.db";
  std::string InvoiceFile = "invoices.db";
  std::string ChargeFile = "charges.db";
  std::string StandardChargesFile = "scharges.db";
};

// The paths every store operation opens. Start-up sets them once from the
// settings file; a relative path names a file in the current directory.
DataFiles& ProgramDataFiles();

}  // namespace store
