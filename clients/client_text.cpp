/*
 * Builds display and clipboard text from client records. The info pane and the clipboard share one
 * address block and differ in line ending and in the phone lines, while the one-line form takes
 * just name and company. The functions that take a number read the record from the store on each
 * call, so they keep no state between calls.
 */
#include "clients/client_text.h"

#include "text/fixed_width.h"

#include "platform/desktop.h"
#include "services/address_block.h"
#include "services/program_state.h"
#include "store/clients.h"

namespace clients {
namespace {

using store::TextOf;

// The name, company and address lines, joined by `eol`.
std::string AddressLines(const store::ClientRecord& c, const char* eol) {
  return services::JoinedLines(services::AddressBlockOf(c, services::AddressStyle::Contact), eol);
}

}  // namespace

std::string ClientInfoText(const store::ClientRecord& c) {
  std::string out = AddressLines(c, "\n") + "\n\nPh1: " + std::string(TextOf(c.Phone1)) +
                    "\nPh2: " + std::string(TextOf(c.Phone2));
  // An empty Address2 is recognised by its first byte being NUL.
  if (c.Address2[0] == '\0') out += "\nFax: " + std::string(TextOf(c.Fax));
  return out;
}

std::string ClientAddressText(const store::ClientRecord& c) { return AddressLines(c, "\r\n"); }

std::string FormatClientInfo(std::int16_t clientNumber) {
  store::ClientRecord client;
  store::ReadClient(services::WindowBooks, clientNumber, client);
  return ClientInfoText(client);
}

std::string ClientLine(std::int16_t clientNumber) {
  store::ClientRecord client;
  store::ReadClient(services::WindowBooks, clientNumber, client);
  const std::string name(text::FirstLineCut(store::TextOf(client.Name), sizeof client.Name));
  const std::string company(text::FirstLineCut(store::TextOf(client.Company), sizeof client.Company));
  // With one part empty the sum is just the other, and with both empty it is an empty string, so
  // no stray comma appears.
  if (name.empty() || company.empty()) return name + company;
  return name + ", " + company;
}

void CopyClientAddress(std::int16_t clientNumber) {
  store::ClientRecord client;
  store::ReadClient(services::WindowBooks, clientNumber, client);
  platform::SetClipboardText(ClientAddressText(client));
}

}  // namespace clients
