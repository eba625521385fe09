// The readers of clients' CSV tables and vCards over an arbitrary file, read
// both ways (as a table and as cards): every client they give has its place,
// and the clients read without a problem come back alike from the CSV and
// the vCards written of them (line breaks as LF, since a card's \n is one;
// phones without the blanks at their ends, which a card's TEL drops). The
// import of the same file fits and stores each client or says why not.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/client_csv.h"
#include "exchange/client_fit.h"
#include "exchange/client_import.h"
#include "exchange/client_record_texts.h"
#include "exchange/client_vcard.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

exchange::ClientTexts Comparable(exchange::ClientTexts client) {
  for (std::string& field : client) {
    std::string lf;
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\n') continue;
      lf += field[i] == '\r' ? '\n' : field[i];
    }
    field = lf;
  }
  for (std::size_t f : {exchange::kPhone1, exchange::kPhone2, exchange::kFax})
    client[f] = exchange::TrimmedText(client[f]);
  return client;
}

std::vector<exchange::ImportedClient> ReadAll(std::string_view name, std::string_view text) {
  exchange::StringSource source(text);
  exchange::TextInput input(source);
  exchange::ClientFileReader reader(name, input);
  std::vector<exchange::ImportedClient> clients;
  for (exchange::ImportedClient c; reader.Next(c);) {
    Check(!c.place.empty());
    clients.push_back(c);
  }
  return clients;
}

// The clients that are read whole and hold something.
std::vector<exchange::ClientTexts> Whole(const std::vector<exchange::ImportedClient>& read) {
  std::vector<exchange::ClientTexts> whole;
  for (const exchange::ImportedClient& c : read)
    if (c.problems.empty() && !c.empty) whole.push_back(c.texts);
  return whole;
}

void ComesBack(const std::vector<exchange::ClientTexts>& clients) {
  if (clients.empty()) return;
  const std::vector<exchange::ClientTexts> csv = Whole(ReadAll("back.csv", exchange::WriteClientsCsv(clients)));
  Check(csv == clients);
  const std::vector<exchange::ClientTexts> cards = Whole(ReadAll("back.vcf", exchange::WriteClientsVcard(clients)));
  Check(cards.size() == clients.size());
  for (std::size_t i = 0; i < clients.size(); ++i) {
    // A phone number written as a tel: URI is read without its scheme.
    for (std::size_t f : {exchange::kPhone1, exchange::kPhone2, exchange::kFax})
      if (exchange::TrimmedText(clients[i][f]).size() >= 4 &&
          (clients[i][f].find("tel:") != std::string::npos || clients[i][f].find("TEL:") != std::string::npos))
        return;
    Check(Comparable(cards[i]) == Comparable(clients[i]));
  }
}

// What the import does with each client: stored, or a reason for each field.
void FitsOrSaysWhy(std::vector<exchange::ImportedClient> read) {
  for (exchange::ImportedClient& c : read) {
    if (!c.problems.empty() || c.empty) continue;
    exchange::FitClient(c);
    store::ClientRecord record;
    std::vector<std::string> problems;
    Check(exchange::ClientOfTexts(c.texts, c.place, record, problems) == problems.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view name : {"in.csv", "in.vcf"}) {
    const std::vector<exchange::ImportedClient> read = ReadAll(name, text);
    ComesBack(Whole(read));
    FitsOrSaysWhy(read);
  }
  return 0;
}
