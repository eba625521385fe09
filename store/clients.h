// Operations on the client file of the books. Each opens the file by its
// path, does its work and closes it again.
// A client's number is its position in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/books.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

// The client at position clientNumber, with Index set to it. Past the end
// of the file (or for a negative number) the record keeps the fields of the
// last client and Index becomes the number of clients; an empty file leaves
// the fields as they were. A file that cannot be opened leaves the record
// untouched.
void ReadClient(const Books& books, std::int16_t clientNumber, ClientRecord& record);

// Clears the record and sets Index to the free slot: the first slot whose
// Name and Company both begin with '~', else the end of the file. Full when the
// file has no room; the record is then left as it was, as it is when the
// file cannot be opened (IoError).
Status PrepareNewClient(const Books& books, ClientRecord& record);

// Stores the record at clientNumber, or appends it when the file is shorter.
// A slot that no live client has (a deleted one, or the end of the file)
// first loses the invoices that still name it, with their lines: they were
// left by a delete that did not finish, and are not the new client's.
Status WriteClient(const Books& books, std::int16_t clientNumber, const ClientRecord& record);

// Marks the client deleted ('~' in Name and Company), then deletes all its
// invoices with their charges (DeleteClientInvoices).
Status DeleteClient(const Books& books, std::int16_t clientNumber);

// Deletes every invoice whose ClientNumber is clientNumber, and their charges.
Status DeleteClientInvoices(const Books& books, std::int16_t clientNumber);

// One line of a client list: " ", the first 19 characters of Name padded
// with spaces to 20, then Company.
struct ClientListLine {
  std::string text;  // Windows-1252
  std::int16_t clientNumber = 0;
};

// The lines of the client list, one per client that is not deleted, in file
// order. Empty when the file cannot be opened.
std::vector<ClientListLine> ClientListLines(const Books& books);

}  // namespace store
