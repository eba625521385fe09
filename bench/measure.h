// How the benchmarks measure: an operation's time per call next to what a
// plain program needs for the same work, all in the same run.
//
// The read baseline reads the files the operation reads, start to end in
// 64 KiB blocks, or opens a file, reads one record with pread and closes it,
// for an operation that reads one record. The write baseline writes the
// bytes the operation changes, changed records less than a page apart in one
// pwrite with the bytes between them (the store's own joining, or fewer
// calls), and flushes each file once with fdatasync, right after that read,
// as a plain program would.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench_files.h"

namespace bench {

// Opens the file, reads size bytes at offset with pread, and closes it.
void ReadOneRecord(const std::string& path, std::size_t size, std::int64_t offset);

// Opens the file, reads size bytes from offset in 64 KiB preads, and closes it.
void ReadRange(const std::string& path, std::int64_t offset, std::int64_t size);

// Records saved before an operation changes them, to put them back between
// iterations and to find which ones it changed.
class Snapshot {
 public:
  void Save(const std::string& path, std::size_t size, std::int32_t position);
  // Writes every saved record back, then flushes each file once.
  void Restore() const;
  // The saved records whose bytes on disk now differ from what was saved,
  // with the bytes they now hold, as a plain program would write them: changed records less than a page
  // apart in one run with the unchanged bytes between them (as the store
  // joins them, or into fewer runs), and each file's runs in file order.
  struct Run {
    std::string path;
    off_t offset = 0;
    std::vector<char> bytes;
  };
  std::vector<Run> ChangedRuns() const;

 private:
  struct Saved {
    std::string path;
    std::size_t size = 0;
    off_t offset = 0;
    std::vector<char> bytes;
  };
  std::vector<Saved> saved_;
};

// Writes each run with one pwrite, then flushes each file once.
void WriteRuns(const std::vector<Snapshot::Run>& runs);

struct Baselines {
  std::function<void()> read;   // what the operation reads
  std::function<void()> write;  // what it writes; empty for an operation that only reads
  std::function<void()> undo;   // puts back what write changed, untimed
};

// Times `operation` per iteration (restore runs untimed after each), and
// the baselines once beside each, and reports counters: readUs and vs_read
// (the operation's mean over its read's), and for writing operations
// writeUs (what the write adds to the read) and vs_write (the operation
// over its read followed by its write). The write baseline writes what the
// operation writes; its undo puts the files back as they were.
void Measure(benchmark::State& state, const Baselines& baselines, const std::function<void()>& operation,
             const std::function<void()>& restore = {});

// The read baseline, and as write baseline the records that one run of the
// operation changes, found by running it once and putting everything back.
Baselines WithWrites(std::function<void()> read, const Snapshot& snapshot, const std::function<void()>& operation);

// What deleting the client of these files changes: its record, its
// invoices' and their charges'.
Snapshot ClientDeleteSnapshot(const FileSet& files, std::int16_t client, const std::vector<std::int16_t>& invoices);

void Sizes(benchmark::internal::Benchmark* b);

}  // namespace bench
