#pragma once
// The client an invoice or an envelope is addressed to.
#include <cstdint>

#include "store/books.h"
#include "store/records.h"

namespace print {

// The client at this number; a blank one when the client file cannot be
// read or holds no such client, so that no other client's address is
// printed in its place.
store::ClientRecord BilledClient(const store::Books& books, std::int16_t clientNumber);

}  // namespace print
