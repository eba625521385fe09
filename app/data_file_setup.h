#pragma once
// The four data files at start-up: their paths as read from the settings,
// each made sure to exist, and recorded back as an absolute path.
#include <array>
#include <string>

#include "services/settings.h"

namespace app {

// The keys of the four data files, in the order start-up resolves them.
inline constexpr std::array<services::Setting, 4> kDataFileKeys{
    services::Setting::ClientFile, services::Setting::ChargeFile, services::Setting::InvoiceFile,
    services::Setting::StandardChargesFile};

// The data file that `key` names, as this run will open it: a relative path
// taken against the Windows directory, which start-up makes the current one.
std::string DataFileInUse(services::Setting key, const std::string& windowsDirectory);

// Makes sure the data file exists (creating it empty only when there is no
// file by that name at all) and writes its absolute path under `key`. A
// FIFO, device, socket or directory by that name is never waited on, created
// or written: it counts as a data file that cannot be opened.
// Relative paths are taken against the current directory for a file that
// exists, against the Windows directory for one to be created.
void ResolveDataFile(const std::string& path, services::Setting key);

}  // namespace app
