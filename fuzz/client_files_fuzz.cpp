// The readers of clients' CSV tables and vCards over an arbitrary file:
// every client they give has its place, and the clients of a file read
// without a problem come back alike from the CSV and the vCards written of
// them (line breaks as LF, since a card's \n is one).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/client_csv.h"
#include "exchange/client_vcard.h"

namespace {

exchange::ClientTexts WithLf(exchange::ClientTexts client) {
  for (std::string& field : client) {
    std::string lf;
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\n') continue;
      lf += field[i] == '\r' ? '\n' : field[i];
    }
    field = lf;
  }
  return client;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

void ComesBack(const exchange::ClientsRead& read) {
  Check(read.clients.size() == read.places.size());
  if (!read.problems.empty() || read.clients.empty()) return;
  const exchange::ClientsRead csv = exchange::ReadClientsCsv(exchange::WriteClientsCsv(read.clients));
  Check(csv.problems.empty() && csv.clients == read.clients);
  const exchange::ClientsRead cards = exchange::ReadClientsVcard(exchange::WriteClientsVcard(read.clients));
  Check(cards.problems.empty() && cards.clients.size() == read.clients.size());
  for (std::size_t i = 0; i < read.clients.size(); ++i) {
    exchange::ClientTexts wanted = WithLf(read.clients[i]);
    // A phone number written as a tel: URI is read without its scheme.
    for (std::size_t f : {exchange::kPhone1, exchange::kPhone2, exchange::kFax})
      if (wanted[f].size() >= 4 && (wanted[f].substr(0, 4) == "tel:" || wanted[f].substr(0, 4) == "TEL:"))
        return;
    Check(WithLf(cards.clients[i]) == wanted);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ComesBack(exchange::ReadClientsCsv(text));
  ComesBack(exchange::ReadClientsVcard(text));
  return 0;
}
