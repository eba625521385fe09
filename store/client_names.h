// The names and companies of every client slot from one read of the client
// file, for lists that name the client of many invoices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace store {

struct ClientNames {
  std::string name;     // the Name field up to its NUL, Windows-1252
  std::string company;  // the Company field up to its NUL
};

class ClientNameIndex {
 public:
  // Reads the client file (ProgramDataFiles().clientFile) once.
  ClientNameIndex();

  // Leaves in `names` what ReadClient(clientNumber, record) leaves in the
  // Name and Company of a record that held `names`: the client's, the last
  // client's past the end of the file or for a negative number, and what it
  // held for an empty file or one that cannot be opened.
  void Read(std::int16_t clientNumber, ClientNames& names) const;

 private:
  std::vector<ClientNames> slots_;
};

}  // namespace store
