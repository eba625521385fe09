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
  std::string clients, invoices, charges;
};

struct BenchFiles {
  FileSet mixed;  // live and deleted slots
  FileSet full;   // the same sizes with no free slot anywhere
  std::int16_t lastClient = 0;
  std::int16_t clientWith30Invoices = 0;
  std::vector<std::int16_t> invoicesOfThatClient;
  std::int16_t invoiceWith20Lines = 0;
  std::int16_t invoiceWith30Lines = 0;
  std::int16_t middleLineOf30 = 0;  // the charge index of its Position 15
};

const BenchFiles& FilesOfSize(std::int32_t records);

// Reads each file from start to end in 1 MiB blocks, as a plain program would.
void PlainRead(const std::vector<std::string>& paths);
// The median time in seconds of 15 such reads, after one that warms the cache.
double MedianPlainRead(const std::vector<std::string>& paths);

}  // namespace bench
