// The store's operations on full-sized files, each measured next to what a
// plain program needs to read (and write) the same bytes, in the same run.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench_files.h"
#include "measure.h"
#include "store/charges.h"
#include "store/clients.h"
#include "store/books.h"
#include "store/invoices.h"

namespace {

using bench::Baselines;
using bench::Measure;
using bench::PlainRead;

// The books that the benchmark in hand works on (Use).
store::Books books;

void Use(const bench::FileSet& files) { books = bench::BooksOf(files); }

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

Baselines ReadOf(std::vector<std::string> paths) {
  return {[paths] { PlainRead(paths); }, {}};
}

using bench::WithWrites;

void ReadClientLast(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  store::ClientRecord client;
  const std::int64_t offset = std::int64_t{f.lastClient} * store::ClientRecord::kSize;
  Measure(state, {[&] { bench::ReadOneRecord(f.mixed.clients, store::ClientRecord::kSize, offset); }, {}}, [&] {
    store::ReadClient(books, f.lastClient, client);
    benchmark::DoNotOptimize(client);
  });
}

void PrepareNewClientNoFreeSlot(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.full);
  store::ClientRecord client;
  Measure(state, ReadOf({f.full.clients}), [&] {
    CheckOkOrFull(store::PrepareNewClient(books, client));
    benchmark::DoNotOptimize(client);
  });
}

void PrepareNewInvoiceNoFreeSlot(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.full);
  store::InvoiceRecord invoice;
  Measure(state, ReadOf({f.full.invoices}), [&] {
    CheckOkOrFull(store::PrepareNewInvoice(books, invoice));
    benchmark::DoNotOptimize(invoice);
  });
}

void PrepareNewChargeNoFreeSlot(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.full);
  store::ChargeRecord charge;
  Measure(state, ReadOf({f.full.charges}), [&] {
    CheckOkOrFull(store::PrepareNewCharge(books, charge));
    benchmark::DoNotOptimize(charge);
  });
}

void ClientListLines(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Measure(state, ReadOf({f.mixed.clients}), [&] { benchmark::DoNotOptimize(store::ClientListLines(books)); });
}

void WalkInvoiceOf20Lines(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Measure(state, ReadOf({f.mixed.charges}), [&] {
    const auto lines = store::InvoiceCharges(books, f.invoiceWith20Lines);
    if (lines.size() != 20) throw std::runtime_error("the invoice has not 20 lines");
    benchmark::DoNotOptimize(lines);
  });
}

void InvoiceTotal(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Measure(state, ReadOf({f.mixed.charges}),
          [&] { benchmark::DoNotOptimize(store::InvoiceTotal(books, f.invoiceWith20Lines)); });
}

// What the report does: every live invoice, then all their totals.
void TotalsOfEveryInvoice(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  Measure(state, ReadOf({f.mixed.invoices, f.mixed.charges}), [&] {
    const auto invoices = store::LiveInvoices(books);
    std::vector<std::int16_t> indexes;
    indexes.reserve(invoices.size());
    for (const auto& invoice : invoices) indexes.push_back(invoice.Index);
    benchmark::DoNotOptimize(store::InvoiceTotals(books, indexes));
  });
}

// Rewrites a live client with what it holds: one record read to see that
// the slot is not a free one, and one record written.
void WriteClient(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  store::ClientRecord client;
  store::ReadClient(books, f.lastClient, client);
  client.Notes[0] = client.Notes[0] == 'N' ? 'n' : 'N';  // a change, so that the write shows
  bench::Snapshot snapshot;
  snapshot.Save(f.mixed.clients, store::ClientRecord::kSize, f.lastClient);
  const std::int64_t offset = std::int64_t{f.lastClient} * store::ClientRecord::kSize;
  const auto operation = [&] { Check(store::WriteClient(books, f.lastClient, client)); };
  Measure(state,
          WithWrites([&] { bench::ReadOneRecord(f.mixed.clients, store::ClientRecord::kSize, offset); }, snapshot,
                     operation),
          operation, [&] { snapshot.Restore(); });
}

// Deletes a client with its invoices and their lines: one client record
// read, the invoice and charge files scanned.
void DeleteClientOf(benchmark::State& state, const bench::FileSet& files, const std::vector<std::int16_t>& invoices) {
  const auto& f = Files(state);
  Use(files);
  const bench::Snapshot snapshot = bench::ClientDeleteSnapshot(files, f.clientWith30Invoices, invoices);
  const std::int64_t offset = std::int64_t{f.clientWith30Invoices} * store::ClientRecord::kSize;
  const auto read = [&] {
    bench::ReadOneRecord(files.clients, store::ClientRecord::kSize, offset);
    PlainRead({files.invoices, files.charges});
  };
  const auto operation = [&] { Check(store::DeleteClient(books, f.clientWith30Invoices)); };
  Measure(state, WithWrites(read, snapshot, operation), operation, [&] { snapshot.Restore(); });
  state.counters["invoices"] = static_cast<double>(invoices.size());
}

void DeleteClientWith30Invoices(benchmark::State& state) {
  const auto& f = Files(state);
  DeleteClientOf(state, f.mixed, f.invoicesOfThatClient);
}

// At 32767 records: 1000 invoices with 20000 lines.
void DeleteClientWithManyInvoices(benchmark::State& state) {
  const auto& f = Files(state);
  DeleteClientOf(state, f.heavy, f.invoicesOfHeavyClient);
  state.counters["lines"] = static_cast<double>(f.linesOfHeavyClient.size());
}

void DeleteChargeInTheMiddleOf30(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  bench::Snapshot snapshot;
  for (const auto& line : store::InvoiceCharges(books, f.invoiceWith30Lines)) {
    snapshot.Save(f.mixed.charges, store::ChargeRecord::kSize, line.Index);
  }
  const auto operation = [&] { Check(store::DeleteCharge(books, f.middleLineOf30, f.invoiceWith30Lines)); };
  Measure(state, WithWrites([&] { PlainRead({f.mixed.charges}); }, snapshot, operation), operation,
          [&] { snapshot.Restore(); });
}

// What the purge deletes at most in one go: the first 400 live invoices in
// file order (the oldest, as a date range from the start selects them), with
// their lines. The invoices are read one by one and the charge file scanned.
void PurgeDeleteOf400Invoices(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  std::vector<std::int16_t> indexes;
  for (const auto& invoice : store::LiveInvoices(books)) {
    if (indexes.size() == 400) break;
    indexes.push_back(invoice.Index);
  }
  bench::Snapshot snapshot;
  for (const std::int16_t invoice : indexes) {
    snapshot.Save(f.mixed.invoices, store::InvoiceRecord::kSize, invoice);
    for (const auto& line : store::InvoiceCharges(books, invoice)) {
      snapshot.Save(f.mixed.charges, store::ChargeRecord::kSize, line.Index);
    }
  }
  const std::int64_t first = std::int64_t{indexes.front()} * store::InvoiceRecord::kSize;
  const std::int64_t span = (std::int64_t{indexes.back()} + 1) * store::InvoiceRecord::kSize - first;
  const auto read = [&] {
    bench::ReadRange(f.mixed.invoices, first, span);
    PlainRead({f.mixed.charges});
  };
  const auto operation = [&] { Check(store::DeleteInvoices(books, indexes)); };
  Measure(state, WithWrites(read, snapshot, operation), operation, [&] { snapshot.Restore(); });
  state.counters["invoices"] = static_cast<double>(indexes.size());
}

using bench::Sizes;

BENCHMARK(ReadClientLast)->Apply(Sizes);
BENCHMARK(PrepareNewClientNoFreeSlot)->Apply(Sizes);
BENCHMARK(PrepareNewInvoiceNoFreeSlot)->Apply(Sizes);
BENCHMARK(PrepareNewChargeNoFreeSlot)->Apply(Sizes);
BENCHMARK(ClientListLines)->Apply(Sizes);
BENCHMARK(WalkInvoiceOf20Lines)->Apply(Sizes);
BENCHMARK(InvoiceTotal)->Apply(Sizes);
BENCHMARK(TotalsOfEveryInvoice)->Apply(Sizes);
BENCHMARK(WriteClient)->Apply(Sizes);
BENCHMARK(DeleteClientWith30Invoices)->Apply(Sizes);
BENCHMARK(DeleteClientWithManyInvoices)->Apply(Sizes);
BENCHMARK(DeleteChargeInTheMiddleOf30)->Apply(Sizes);
BENCHMARK(PurgeDeleteOf400Invoices)->Apply(Sizes);

}  // namespace
