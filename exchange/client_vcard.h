#pragma once
// Clients as vCards: FN the Name (without FN, the parts of N), ORG the
// Company (its units after ", "), the ADR of work, else home, else any as
// Address1 (the street's first line), Address2 (its other lines and the
// extended address), City, State and Zip; the first two TEL by preference
// (work, mobile, home, other) Phone1 and Phone2, a fax TEL the Fax; NOTE the
// Notes, with the first EMAIL as a line "E-mail: ADDRESS".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/client_texts.h"
#include "exchange/text_input.h"
#include "exchange/vcard_lines.h"

namespace exchange {

// Reads the clients of the cards of versions 2.1, 3.0 and 4.0, a card at a time.
class ClientVcardReader {
 public:
  explicit ClientVcardReader(TextInput& input) : cards_(input) {}
  // The next card's client; false at the end. An empty card comes as an
  // empty client; a card that cannot be read, or text outside the cards,
  // with its problems.
  bool Next(ImportedClient& client);

 private:
  VcardReader cards_;
};

// One vCard 4.0 after `cards`, for the client at `clientNumber` (its
// position): UID, FN, N (split only where the split is plain), ORG,
// ADR;TYPE=work, TEL;TYPE=work,voice and work,fax, an EMAIL for each Notes
// line "E-mail: ADDRESS", NOTE; UTF-8, CR LF, folded at 75 octets. Empty
// fields are left out, but for an empty Phone1 before a Phone2, so that
// each keeps its place.
void AppendVcard(std::string& cards, const ClientTexts& client, std::int32_t clientNumber);

// The UID of the client at a position: the same in every export.
std::string ClientUid(std::int32_t clientNumber);

// The cards of clients at positions 0, 1, 2 ...
std::string WriteClientsVcard(const std::vector<ClientTexts>& clients);

}  // namespace exchange
