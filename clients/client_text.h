#pragma once
// A client's details as text: for the client list's info pane, and its
// postal address for the clipboard.
#include <cstdint>
#include <string>

#include "store/records.h"

namespace clients {

// Eight lines: name, company, the address lines, the city line, an empty
// line and the telephone numbers; with a second address line there is no
// room for the fax line.
std::string ClientInfoText(const store::ClientRecord& client);
// The address lines separated by CR LF, with none after the last.
std::string ClientAddressText(const store::ClientRecord& client);

// The info text of the client with this number, read afresh.
std::string FormatClientInfo(std::int16_t clientNumber);
// Who the client with this number is, in a few words for a screen reader:
// "Alice Brown, Brown & Sons".
std::string ClientLine(std::int16_t clientNumber);
// Puts the client's address on the clipboard.
void CopyClientAddress(std::int16_t clientNumber);

}  // namespace clients
