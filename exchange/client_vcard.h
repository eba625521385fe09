#pragma once
// Clients as vCards: FN the Name, ORG the Company, ADR's street, extended
// address, locality, region and postal code the Address1, Address2, City,
// State and Zip, the first two voice, cell or work TEL the Phone1 and
// Phone2, a fax TEL the Fax, NOTE the Notes.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/client_texts.h"

namespace exchange {

// The clients of the cards of versions 2.1, 3.0 and 4.0 in `text`; a card
// that cannot be read is a problem. A card without FN is named from its N.
ClientsRead ReadClientsVcard(std::string_view text);

// One vCard 4.0 per client (FN, N, ORG, ADR, TEL of TYPE voice and fax,
// NOTE), UTF-8, CR LF, folded at 75 octets. Empty fields are left out, but
// for an empty Phone1 before a Phone2, so that each keeps its place.
std::string WriteClientsVcard(const std::vector<ClientTexts>& clients);

}  // namespace exchange
