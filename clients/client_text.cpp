#include "clients/client_text.h"

#include "platform/desktop.h"
#include "services/program_state.h"
#include "store/clients.h"

namespace clients {
namespace {

using store::TextOf;

std::string CityLine(const store::ClientRecord& c) {
  return std::string(TextOf(c.City)) + ", " + std::string(TextOf(c.State)) + " " + std::string(TextOf(c.Zip));
}

// The name, company and address lines, joined by `eol`.
std::string AddressLines(const store::ClientRecord& c, const char* eol) {
  std::string out = std::string(TextOf(c.Name)) + eol + std::string(TextOf(c.Company)) + eol +
                    std::string(TextOf(c.Address1)) + eol;
  if (c.Address2[0] != '\0') out += std::string(TextOf(c.Address2)) + eol;
  return out + CityLine(c);
}

}  // namespace

std::string ClientInfoText(const store::ClientRecord& c) {
  std::string out = AddressLines(c, "\n") + "\n\nPh1: " + std::string(TextOf(c.Phone1)) +
                    "\nPh2: " + std::string(TextOf(c.Phone2));
  if (c.Address2[0] == '\0') out += "\nFax: " + std::string(TextOf(c.Fax));
  return out;
}

std::string ClientAddressText(const store::ClientRecord& c) { return AddressLines(c, "\r\n"); }

std::string FormatClientInfo(std::int16_t clientNumber) {
  store::ClientRecord client;
  store::ReadClient(services::WindowBooks, clientNumber, client);
  return ClientInfoText(client);
}

void CopyClientAddress(std::int16_t clientNumber) {
  store::ClientRecord client;
  store::ReadClient(services::WindowBooks, clientNumber, client);
  platform::SetClipboardText(ClientAddressText(client));
}

}  // namespace clients
