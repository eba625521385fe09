// Data files for the benchmarks: each of clients, invoices and charges holds
// the given number of records, a mix of live and deleted slots, with
// invoices of 1 to 30 lines in shuffled file order. Made once per size in a
// temporary directory that goes when the program ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct FileSet {
  std::string Clients, Invoices, Charges;
};

struct BenchFiles {
  FileSet Mixed;  // live and deleted slots
  FileSet Full;   // the same sizes with no free slot anywhere
  std::int16_t LastClient = 0;
  std::int16_t ClientWith30Invoices = 0;
  std::vector<std::int16_t> InvoicesOfThatClient;
  std::int16_t InvoiceWith20Lines = 0;
  std::int16_t InvoiceWith30Lines = 0;
  std::int16_t MiddleLineOf30 = 0;  // the charge index of its Position 15
};

const BenchFiles& FilesOfSize(std::int32_t records);

}  // namespace bench
