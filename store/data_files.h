// The paths of the four data files, program-wide.
#pragma once

#include <string>

namespace store {

struct DataFiles {
  std::string clientFile = "clients.db";
  std::string invoiceFile = "invoices.db";
  std::string chargeFile = "charges.db";
  std::string standardChargesFile = "scharges.db";
};

// The paths every store operation opens. Start-up sets them once from the
// settings file; a relative path names a file in the current directory.
DataFiles& ProgramDataFiles();

}  // namespace store
