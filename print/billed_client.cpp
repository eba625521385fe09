#include "print/billed_client.h"

#include "store/clients.h"

namespace print {

store::ClientRecord BilledClient(const store::Books& books, std::int16_t clientNumber) {
  store::ClientRecord client;
  client.Index = -1;
  store::ReadClient(books, clientNumber, client);
  // A read past the end keeps the last client's fields under another Index.
  if (client.Index != clientNumber || clientNumber < 0) return store::ClientRecord{};
  return client;
}

}  // namespace print
