/*
 * Measures an operation's time beside that of plain file reads and writes covering the same bytes.
 * For an operation that writes, the records it will touch are first saved in a snapshot; a trial
 * run then shows which of them changed, and those bytes become the write baseline. The timing loop
 * runs baselines and operation in every iteration and puts the files back after each writer, so
 * each run starts from the same contents. The snapshot has to be filled before the operation first
 * runs.
 */
#include "measure.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "store/charges.h"
#include "store/books.h"
#include "store/records.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The steady clock keeps a change of the system's time out of the result.
double Time(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return Seconds(Clock::now() - start);
}

// No mode is passed to open, so flags must not include O_CREAT. The caller closes the descriptor.
int OpenOrThrow(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  return fd;
}

}  // namespace

void ReadOneRecord(const std::string& path, std::size_t size, std::int64_t offset) {
  char buffer[4096];
  const int fd = OpenOrThrow(path, O_RDONLY);
  const ssize_t n = ::pread(fd, buffer, std::min(size, sizeof buffer), static_cast<off_t>(offset));
  ::close(fd);
  benchmark::DoNotOptimize(n);
}

void ReadRange(const std::string& path, std::int64_t offset, std::int64_t size) {
  constexpr std::int64_t kBlock = std::int64_t{64} << 10;
  // Allocated on the first call and reused, so later timed calls pay for no allocation.
  static const auto buffer = std::make_unique<char[]>(kBlock);
  const int fd = OpenOrThrow(path, O_RDONLY);
  // A size of 150000 takes three reads: 65536, 65536 and 18928 bytes. End of file or an error ends
  // the loop early without a report.
  for (std::int64_t done = 0; done < size;) {
    const ssize_t n = ::pread(fd, buffer.get(), static_cast<std::size_t>(std::min(kBlock, size - done)),
                              static_cast<off_t>(offset + done));
    if (n <= 0) break;
    done += n;
  }
  ::close(fd);
}

void Snapshot::Save(const std::string& path, std::size_t size, std::int32_t position) {
  Saved& saved = saved_.emplace_back();
  saved.path = path;
  saved.size = size;
  // Positions count records from zero: size 2300 and position 3 give offset 6900.
  saved.offset = static_cast<off_t>(size) * position;
  saved.bytes.resize(size);
  const int fd = OpenOrThrow(path, O_RDONLY);
  const bool whole = ::pread(fd, saved.bytes.data(), size, saved.offset) == static_cast<ssize_t>(size);
  ::close(fd);
  if (!whole) throw std::runtime_error("cannot read " + path);
}

void Snapshot::Restore() const {
  std::vector<Snapshot::Run> runs;
  // One run per saved record, changed or not, in the order they were saved.
  for (const Saved& saved : saved_) runs.push_back({saved.path, saved.offset, saved.bytes});
  WriteRuns(runs);
}

std::vector<Snapshot::Run> Snapshot::ChangedRuns() const {
  constexpr off_t kJoinBytes = 4096;
  struct Changed {
    // Points into saved_, which stays unaltered while this const method runs.
    const Saved* saved;
    std::vector<char> now;
  };
  std::vector<Changed> changed;
  for (const Saved& saved : saved_) {
    std::vector<char> now(saved.size);
    const int fd = OpenOrThrow(saved.path, O_RDONLY);
    const ssize_t n = ::pread(fd, now.data(), saved.size, saved.offset);
    ::close(fd);
    // A record that can no longer be read whole counts as changed too.
    if (n != static_cast<ssize_t>(saved.size) || now != saved.bytes) changed.push_back({&saved, std::move(now)});
  }
  // The joining below looks only at the last run, so neighbours in a file must follow each other
  // whatever order they were saved in.
  std::sort(changed.begin(), changed.end(), [](const Changed& a, const Changed& b) {
    return a.saved->path != b.saved->path ? a.saved->path < b.saved->path : a.saved->offset < b.saved->offset;
  });
  std::vector<Run> runs;
  for (const auto& [saved, now] : changed) {
    Run* last = runs.empty() ? nullptr : &runs.back();
    const off_t end = last ? last->offset + static_cast<off_t>(last->bytes.size()) : 0;
    // With 2300-byte records, changed records 0 and 2 leave a gap of 2300 bytes and are joined;
    // records 0 and 3 leave 4600 and stay apart. A record that overlaps the last run, such as one
    // saved twice, starts its own.
    if (last && last->path == saved->path && saved->offset >= end && saved->offset - end < kJoinBytes) {
      // The bytes between, as the file holds them, go out with the run.
      std::vector<char> between(static_cast<std::size_t>(saved->offset - end));
      const int fd = OpenOrThrow(saved->path, O_RDONLY);
      // For adjacent records the gap is empty, and a read of zero bytes passes this test.
      const bool whole = ::pread(fd, between.data(), between.size(), end) == static_cast<ssize_t>(between.size());
      ::close(fd);
      if (!whole) throw std::runtime_error("cannot read " + saved->path);
      last->bytes.insert(last->bytes.end(), between.begin(), between.end());
      last->bytes.insert(last->bytes.end(), now.begin(), now.end());
    } else {
      runs.push_back({saved->path, saved->offset, now});
    }
  }
  return runs;
}

void WriteRuns(const std::vector<Snapshot::Run>& runs) {
  std::vector<std::pair<std::string, int>> files;
  for (const Snapshot::Run& run : runs) {
    auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == run.path; });
    if (it == files.end()) {
      files.emplace_back(run.path, OpenOrThrow(run.path, O_WRONLY));
      // Adding an entry may move the vector's storage, so the iterator is taken anew.
      it = files.end() - 1;
    }
    if (::pwrite(it->second, run.bytes.data(), run.bytes.size(), run.offset) !=
        static_cast<ssize_t>(run.bytes.size())) {
      throw std::runtime_error("cannot write " + run.path);
    }
  }
  // Flushing waits until all runs are written, so a file with many runs still costs one flush.
  for (const auto& [path, fd] : files) {
    ::fdatasync(fd);
    ::close(fd);
  }
}

void Measure(benchmark::State& state, const Baselines& baselines, const std::function<void()>& operation,
             const std::function<void()>& restore) {
  // Each iteration times the baselines and the operation once, in turns
  // the one first and the other, so that a change in the machine's load
  // and whatever one run leaves warm for the next fall on both alike; the
  // totals compare means with means, as the flushes' long tail must count
  // the same for the plain program as for the operation.
  // The write baseline runs after its read, as the operation's writes follow
  // its reads: a flush right after another one is quicker than one after
  // the time a read takes.
  baselines.read();  // warm the page cache
  double operations = 0.0, reads = 0.0, readsThenWrites = 0.0;
  const auto runBaselines = [&] {
    reads += Time(baselines.read);
    if (baselines.write) {
      // The read is timed again together with the write, so this total holds both.
      readsThenWrites += Time([&] {
        baselines.read();
        baselines.write();
      });
      // Outside the timed call. Baselines with a write must have an undo as well, as calling an
      // empty function throws.
      baselines.undo();
    }
  };
  std::int64_t turn = 0;
  for (auto _ : state) {
    const bool baselinesFirst = turn++ % 2 == 0;
    if (baselinesFirst) runBaselines();
    const double elapsed = Time(operation);
    state.SetIterationTime(elapsed);
    operations += elapsed;
    // Comes before the baselines of odd turns, so that they too find the files as they were.
    if (restore) restore();
    if (!baselinesFirst) runBaselines();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["readUs"] = reads / n * 1e6;
  state.counters["vs_read"] = operations / reads;
  if (baselines.write) {
    // With 100 iterations, 0.02 s of reads and 0.05 s of reads with writes, readUs is 200 and
    // writeUs 300. The min keeps writeUs at zero when noise makes the plain reads the slower
    // total.
    state.counters["writeUs"] = (readsThenWrites - std::min(reads, readsThenWrites)) / n * 1e6;
    state.counters["vs_write"] = operations / readsThenWrites;
  }
}

// The snapshot must cover every record the operation changes, since others are neither found nor
// put back. The returned undo refers to the snapshot, which must outlive it; the runs are copied.
Baselines WithWrites(std::function<void()> read, const Snapshot& snapshot, const std::function<void()>& operation) {
  operation();
  const std::vector<Snapshot::Run> runs = snapshot.ChangedRuns();
  // Must follow ChangedRuns, which compares the files as the operation left them, and precedes the
  // check so that the files are restored even if it throws.
  snapshot.Restore();
  if (runs.empty()) throw std::runtime_error("the operation changed nothing");
  return {std::move(read), [runs] { WriteRuns(runs); }, [&snapshot] { snapshot.Restore(); }};
}

// Call it before the deletion, as the charges to save are looked up through the invoices in the
// files.
Snapshot ClientDeleteSnapshot(const FileSet& files, std::int16_t client, const std::vector<std::int16_t>& invoices) {
  const store::Books books = BooksOf(files);
  Snapshot snapshot;
  snapshot.Save(files.clients, store::ClientRecord::kSize, client);
  for (const std::int16_t invoice : invoices) {
    snapshot.Save(files.invoices, store::InvoiceRecord::kSize, invoice);
    for (const auto& line : store::InvoiceCharges(books, invoice))
      snapshot.Save(files.charges, store::ChargeRecord::kSize, line.Index);
  }
  return snapshot;
}

void Sizes(benchmark::internal::Benchmark* b) {
  // Manual time makes the library report what Measure passes to SetIterationTime, leaving out
  // baselines and restores.
  b->ArgName("records")->Arg(1024)->Arg(8192)->Arg(32767)->UseManualTime();
  b->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
