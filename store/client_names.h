// The names and companies of every client slot from one read of the client
// file, for lists that name the client of many invoices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/books.h"

namespace store {

struct ClientNames {
  std::string name;     // the Name field up to its NUL, Windows-1252
  std::string company;  // the Company field up to its NUL
};

// The same, pointing into the index that gave it.
struct ClientNameView {
  std::string_view name, company;
};

class ClientNameIndex {
 public:
  // Reads the client file of the books once.
  explicit ClientNameIndex(const Books& books);

  // Leaves in `names` what ReadClient(clientNumber, record) leaves in the
  // Name and Company of a record that held `names`: the client's, the last
  // client's past the end of the file or for a negative number, and what it
  // held for an empty file or one that cannot be opened.
  void Read(std::int16_t clientNumber, ClientNames& names) const;
  // What Read would leave, without copying it: false where Read leaves the
  // names as they were.
  bool Find(std::int16_t clientNumber, ClientNameView& names) const;
  // Asks the processor to fetch a client's names ahead of a Find, for a
  // caller that walks many clients in an order of its own.
  void Prefetch(std::int16_t clientNumber) const;

 private:
  // Every slot's name and company back to back in file order, so that a
  // list that names clients in any order finds them close together.
  struct Slot {
    std::uint32_t at = 0;  // where the name begins in text_; the company follows it
    std::uint8_t nameLength = 0, companyLength = 0;
  };
  std::string text_;
  std::vector<Slot> slots_;
};

}  // namespace store
