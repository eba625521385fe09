// The store's operations on full-sized files, each measured next to one
// plain sequential read of the files it has to touch, in the same run.
// Counter vs_read: the operation's time divided by that read's time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_files.h"
#include "store/charges.h"
#include "store/clients.h"
#include "store/data_files.h"
#include "store/invoices.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }


void Use(const bench::FileSet& files) {
  store::DataFiles& paths = store::ProgramDataFiles();
  paths.clientFile = files.clients;
  paths.invoiceFile = files.invoices;
  paths.chargeFile = files.charges;
}

// Saved records, written back between iterations, outside the timing.
class Snapshot {
 public:
  void Save(const std::string& path, std::size_t size, std::int32_t position) {
    Saved& saved = saved_.emplace_back();
    saved.path = path;
    saved.offset = static_cast<off_t>(size) * position;
    saved.bytes.resize(size);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 ||
        ::pread(fd, saved.bytes.data(), size, saved.offset) != static_cast<ssize_t>(size)) {
      throw std::runtime_error("cannot read " + path);
    }
    ::close(fd);
  }
  // Writes every saved record back, then flushes each file once.
  void Restore() const {
    std::vector<std::pair<std::string, int>> openFiles;
    for (const Saved& saved : saved_) {
      auto it = std::find_if(openFiles.begin(), openFiles.end(),
                             [&](const auto& f) { return f.first == saved.path; });
      if (it == openFiles.end()) {
        openFiles.emplace_back(saved.path, ::open(saved.path.c_str(), O_WRONLY | O_CLOEXEC));
        it = openFiles.end() - 1;
      }
      if (it->second < 0 || ::pwrite(it->second, saved.bytes.data(), saved.bytes.size(),
                                     saved.offset) != static_cast<ssize_t>(saved.bytes.size())) {
        throw std::runtime_error("cannot restore " + saved.path);
      }
    }
    for (const auto& [path, fd] : openFiles) {
      ::fdatasync(fd);
      ::close(fd);
    }
  }

 private:
  struct Saved {
    std::string path;
    off_t offset = 0;
    std::vector<char> bytes;
  };
  std::vector<Saved> saved_;
};

// Times `operation` per iteration (restore runs untimed after each) and
// reports it against the plain read of `touched`.
void Measure(benchmark::State& state, const std::vector<std::string>& touched,
             const std::function<void()>& operation, const std::function<void()>& restore = {}) {
  const double before = bench::MedianPlainRead(touched);
  double total = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    operation();
    const double elapsed = Seconds(Clock::now() - start);
    state.SetIterationTime(elapsed);
    total += elapsed;
    if (restore) restore();
  }
  const double read = std::min(before, bench::MedianPlainRead(touched));
  const double perOperation = total / static_cast<double>(state.iterations());
  state.counters["readUs"] = read * 1e6;
  state.counters["vs_read"] = perOperation / read;
}

void Check(const store::Status& status) {
  if (!status.IsOk()) throw std::runtime_error(store::StatusMessage(status));
}

// A file of 32767 live records has no free slot and no room: Full, after
// the same scan that finds a free slot in a smaller file.
void CheckOkOrFull(const store::Status& status) {
  if (status.code != store::StatusCode::Full) Check(status);
}

const bench::BenchFiles& Files(const benchmark::State& state) {
  return bench::FilesOfSize(static_cast<std::int32_t>(state.range(0)));
}

void ReadClientLast(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  store::ClientRecord client;
  Measure(state, {f.mixed.clients}, [&] {
    store::ReadClient(f.lastClient, client);
    benchmark::DoNotOptimize(client);
  });
}

void PrepareNewClientNoFreeSlot(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.full);
  store::ClientRecord client;
  Measure(state, {f.full.clients}, [&] {
    CheckOkOrFull(store::PrepareNewClient(client));
    benchmark::DoNotOptimize(client);
  });
}

void PrepareNewInvoiceNoFreeSlot(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.full);
  store::InvoiceRecord invoice;
  Measure(state, {f.full.invoices}, [&] {
    CheckOkOrFull(store::PrepareNewInvoice(invoice));
    benchmark::DoNotOptimize(invoice);
  });
}

void PrepareNewChargeNoFreeSlot(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.full);
  store::ChargeRecord charge;
  Measure(state, {f.full.charges}, [&] {
    CheckOkOrFull(store::PrepareNewCharge(charge));
    benchmark::DoNotOptimize(charge);
  });
}

void ClientListLines(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Measure(state, {f.mixed.clients}, [&] { benchmark::DoNotOptimize(store::ClientListLines()); });
}

void WalkInvoiceOf20Lines(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Measure(state, {f.mixed.charges}, [&] {
    const auto lines = store::InvoiceCharges(f.invoiceWith20Lines);
    if (lines.size() != 20) throw std::runtime_error("the invoice has not 20 lines");
    benchmark::DoNotOptimize(lines);
  });
}

void InvoiceTotal(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Measure(state, {f.mixed.charges},
          [&] { benchmark::DoNotOptimize(store::InvoiceTotal(f.invoiceWith20Lines)); });
}

// What the report does: every live invoice, then all their totals.
void TotalsOfEveryInvoice(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Measure(state, {f.mixed.invoices, f.mixed.charges}, [&] {
    const auto invoices = store::LiveInvoices();
    std::vector<std::int16_t> indexes;
    indexes.reserve(invoices.size());
    for (const auto& invoice : invoices) indexes.push_back(invoice.Index);
    benchmark::DoNotOptimize(store::InvoiceTotals(indexes));
  });
}

void DeleteClientWith30Invoices(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Snapshot snapshot;
  snapshot.Save(f.mixed.clients, store::ClientRecord::kSize, f.clientWith30Invoices);
  std::vector<std::int16_t> invoices = f.invoicesOfThatClient;
  for (const std::int16_t invoice : invoices) {
    snapshot.Save(f.mixed.invoices, store::InvoiceRecord::kSize, invoice);
    for (const auto& line : store::InvoiceCharges(invoice)) {
      snapshot.Save(f.mixed.charges, store::ChargeRecord::kSize, line.Index);
    }
  }
  Measure(
      state, {f.mixed.clients, f.mixed.invoices, f.mixed.charges},
      [&] { Check(store::DeleteClient(f.clientWith30Invoices)); }, [&] { snapshot.Restore(); });
}

void DeleteChargeInTheMiddleOf30(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Snapshot snapshot;
  for (const auto& line : store::InvoiceCharges(f.invoiceWith30Lines)) {
    snapshot.Save(f.mixed.charges, store::ChargeRecord::kSize, line.Index);
  }
  Measure(
      state, {f.mixed.charges},
      [&] { Check(store::DeleteCharge(f.middleLineOf30, f.invoiceWith30Lines)); },
      [&] { snapshot.Restore(); });
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("records")->Arg(1024)->Arg(8192)->Arg(32767)->UseManualTime();
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(ReadClientLast)->Apply(Sizes);
BENCHMARK(PrepareNewClientNoFreeSlot)->Apply(Sizes);
BENCHMARK(PrepareNewInvoiceNoFreeSlot)->Apply(Sizes);
BENCHMARK(PrepareNewChargeNoFreeSlot)->Apply(Sizes);
BENCHMARK(ClientListLines)->Apply(Sizes);
BENCHMARK(WalkInvoiceOf20Lines)->Apply(Sizes);
BENCHMARK(InvoiceTotal)->Apply(Sizes);
BENCHMARK(TotalsOfEveryInvoice)->Apply(Sizes);
BENCHMARK(DeleteClientWith30Invoices)->Apply(Sizes);
BENCHMARK(DeleteChargeInTheMiddleOf30)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
