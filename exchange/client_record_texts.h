#pragma once
// A client record and the UTF-8 texts of a CSV table or a vCard: each
// field in Windows-1252, checked against what the client file can hold.
#include <string>
#include <vector>

#include "exchange/client_texts.h"
#include "store/records.h"

namespace exchange {

// The record of an imported client: every field within its width in
// Windows-1252, Notes with CR LF line breaks. False after adding to
// `problems` one sentence per field that the client file cannot hold, each
// naming `place` and the field: invalid UTF-8, a character Windows-1252
// has no byte for, a NUL, a line break outside Notes, a text longer than
// the field, a Name or Company beginning with the deletion mark '~'.
bool ClientOfTexts(const ClientTexts& texts, const std::string& place, store::ClientRecord& client,
                   std::vector<std::string>& problems);

// The client's fields, each up to its NUL, in UTF-8.
ClientTexts TextsOfClient(const store::ClientRecord& client);

}  // namespace exchange
