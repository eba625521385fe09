// The books: the four data files of one set of accounts, by path, and the
// journal that makes every change to them all or nothing. Every store
// operation is given the books it works on, so nothing in the store depends
// on the process (its current folder, a program-wide list); whoever opens the
// books resolves the paths once, against the data home.
#pragma once

#include <string>
#include <vector>

namespace store {

struct Books {
  std::string clientFile;
  std::string invoiceFile;
  std::string chargeFile;
  std::string standardChargesFile;
  // Where a change keeps the old bytes of what it overwrites until it is on
  // the disk (store/journal.h); every change writes through it.
  std::string journalFile;
};

// Each data file's member, and what a message calls it.
struct DataFileName {
  std::string Books::*member;
  const char* name;
};
inline constexpr DataFileName kDataFileNames[] = {
    {&Books::clientFile, "client file"},
    {&Books::invoiceFile, "invoice file"},
    {&Books::chargeFile, "charge file"},
    {&Books::standardChargesFile, "standard-charge file"},
};

// The four files, clients, invoices, charges, standard charges: what a
// backup copies.
inline std::vector<std::string> FilesOf(const Books& books) {
  return {books.clientFile, books.invoiceFile, books.chargeFile, books.standardChargesFile};
}

}  // namespace store
