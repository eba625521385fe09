#pragma once
// Clients as a CSV table: a header row naming the client fields (any order,
// any case; a field not named is empty), then one row per client.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/client_texts.h"

namespace exchange {

// The clients of the table; empty lines are passed over. An unknown or
// twice-named column, a row of another number of fields than the header's,
// or a row that is no CSV is a problem.
ClientsRead ReadClientsCsv(std::string_view text);

// The header with every field in file order, then a row per client; UTF-8,
// CR LF. The CR LF of a note stays inside its quoted field.
std::string WriteClientsCsv(const std::vector<ClientTexts>& clients);

}  // namespace exchange
