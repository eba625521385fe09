#include "measure.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(const std::function<void()>& work, int runs) {
  std::vector<double> times;
  work();  // warm the page cache
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(Seconds(Clock::now() - start));
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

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
  static const auto buffer = std::make_unique<char[]>(kBlock);
  const int fd = OpenOrThrow(path, O_RDONLY);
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
  saved.offset = static_cast<off_t>(size) * position;
  saved.bytes.resize(size);
  const int fd = OpenOrThrow(path, O_RDONLY);
  const bool whole = ::pread(fd, saved.bytes.data(), size, saved.offset) == static_cast<ssize_t>(size);
  ::close(fd);
  if (!whole) throw std::runtime_error("cannot read " + path);
}

void Snapshot::Restore() const {
  std::vector<Snapshot::Run> runs;
  for (const Saved& saved : saved_) runs.push_back({saved.path, saved.offset, saved.bytes});
  WriteRuns(runs);
}

std::vector<Snapshot::Run> Snapshot::ChangedRuns() const {
  std::vector<const Saved*> changed;
  for (const Saved& saved : saved_) {
    std::vector<char> now(saved.size);
    const int fd = OpenOrThrow(saved.path, O_RDONLY);
    const ssize_t n = ::pread(fd, now.data(), saved.size, saved.offset);
    ::close(fd);
    if (n != static_cast<ssize_t>(saved.size) || now != saved.bytes) changed.push_back(&saved);
  }
  std::sort(changed.begin(), changed.end(), [](const Saved* a, const Saved* b) {
    return a->path != b->path ? a->path < b->path : a->offset < b->offset;
  });
  std::vector<Run> runs;
  for (const Saved* saved : changed) {
    if (!runs.empty() && runs.back().path == saved->path &&
        runs.back().offset + static_cast<off_t>(runs.back().bytes.size()) == saved->offset) {
      runs.back().bytes.insert(runs.back().bytes.end(), saved->bytes.begin(), saved->bytes.end());
    } else {
      runs.push_back({saved->path, saved->offset, saved->bytes});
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
      it = files.end() - 1;
    }
    if (::pwrite(it->second, run.bytes.data(), run.bytes.size(), run.offset) !=
        static_cast<ssize_t>(run.bytes.size())) {
      throw std::runtime_error("cannot write " + run.path);
    }
  }
  for (const auto& [path, fd] : files) {
    ::fdatasync(fd);
    ::close(fd);
  }
}

void Measure(benchmark::State& state, const Baselines& baselines, const std::function<void()>& operation,
             const std::function<void()>& restore) {
  constexpr int kRuns = 15;
  const double readBefore = Median(baselines.read, kRuns);
  // The write baseline runs after its read, as the operation's writes follow
  // its scan: a flush right after another one is quicker than one after the
  // time a read takes, so writes timed back to back would flatter the plain
  // program.
  const double readThenWrite = baselines.write ? Median([&] {
    baselines.read();
    baselines.write();
  }, kRuns) : 0.0;
  double total = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    operation();
    const double elapsed = Seconds(Clock::now() - start);
    state.SetIterationTime(elapsed);
    total += elapsed;
    if (restore) restore();
  }
  const double read = std::min(readBefore, Median(baselines.read, kRuns));
  const double perOperation = total / static_cast<double>(state.iterations());
  state.counters["readUs"] = read * 1e6;
  state.counters["vs_read"] = perOperation / read;
  if (baselines.write) {
    state.counters["writeUs"] = (readThenWrite - std::min(read, readThenWrite)) * 1e6;
    state.counters["vs_write"] = perOperation / readThenWrite;
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("records")->Arg(1024)->Arg(8192)->Arg(32767)->UseManualTime();
  b->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
