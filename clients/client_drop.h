#pragma once
// Files dropped on the client list from the desktop: each .csv table or
// .vcf file of clients imported as import-clients imports it, after a
// question that tells what the import would do.
#include <string>
#include <vector>

#include "platform/window.h"

namespace clients {

// Asks "Import N clients from FILE?" with the summary (added, skipped, left
// out, and what is not imported) for each file, and imports it on Yes: a
// backup of the data files first, then the new clients in one change. True
// when any client was added.
bool ImportDroppedFiles(platform::Window dialog, const std::vector<std::string>& files);

}  // namespace clients
