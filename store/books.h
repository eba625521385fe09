// The books: the four data files of one set of accounts, by path. Every
// store operation is given the books it works on, so nothing in the store
// depends on the process (its current folder, a program-wide list); whoever
// opens the books resolves the paths once, against the data home.
#pragma once

#include <string>
#include <vector>

namespace store {

struct Books {
  std::string clientFile;
  std::string invoiceFile;
  std::string chargeFile;
  std::string standardChargesFile;
};

// The four files, clients, invoices, charges, standard charges: what a
// backup copies.
inline std::vector<std::string> FilesOf(const Books& books) {
  return {books.clientFile, books.invoiceFile, books.chargeFile, books.standardChargesFile};
}

}  // namespace store
