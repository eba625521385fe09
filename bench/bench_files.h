// Data files for the benchmarks: each of clients, invoices and charges holds
// the given number of records, one slot in twenty deleted, invoices dated
// over twelve years, every invoice billed with 1 to 30 lines (most with
// few) over slots that deletes and purges left free, and a set in which one
// client has many invoices with many lines. Made once per size in a
// temporary directory that goes when the program ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/books.h"

namespace bench {

struct FileSet {
  std::string clients, invoices, charges;
};

// The books of a set: no standard charges (a file that is not there).
store::Books BooksOf(const FileSet& files);

struct BenchFiles {
  FileSet mixed;  // live and deleted slots
  FileSet full;   // the same sizes with no free slot anywhere
  std::int16_t lastClient = 0;
  std::int16_t clientWith30Invoices = 0;
  std::vector<std::int16_t> invoicesOfThatClient;
  std::int16_t invoiceWith20Lines = 0;
  std::int16_t invoiceWith30Lines = 0;
  std::int16_t middleLineOf30 = 0;  // the charge index of its Position 15
  // The clients of `mixed` with invoices and charges in which one client
  // (clientWith30Invoices again) owns about one invoice in 33 and each of
  // those has 20 lines scattered over the charge file: at 32767 records,
  // 1000 invoices and 20000 lines.
  FileSet heavy;
  std::vector<std::int16_t> invoicesOfHeavyClient;
  std::vector<std::int32_t> linesOfHeavyClient;  // charge indexes
};

const BenchFiles& FilesOfSize(std::int32_t records);

// Reads each file from start to end in 64 KiB blocks, as a plain program would.
void PlainRead(const std::vector<std::string>& paths);

}  // namespace bench
