// The invoice report's text and the purge's selection over full files,
// each beside one plain read of the files it reads.
// Counter vs_read: the operation's time divided by that read's time.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_files.h"
#include "measure.h"
#include "reports/invoice_selection.h"
#include "reports/report_text.h"
#include "store/data_files.h"

namespace {

// The operation against one plain read of the files it reads.
template <class Operation>
void MeasureAgainstRead(benchmark::State& state, const std::vector<std::string>& files, Operation operation) {
  bench::Measure(state, {[files] { bench::PlainRead(files); }, {}}, operation);
}

const bench::FileSet& Use(const benchmark::State& state) {
  const bench::FileSet& files = bench::FilesOfSize(static_cast<std::int32_t>(state.range(0))).mixed;
  store::DataFiles& paths = store::ProgramDataFiles();
  paths.clientFile = files.clients;
  paths.invoiceFile = files.invoices;
  paths.chargeFile = files.charges;
  return files;
}

void ReportTextOfEveryInvoice(benchmark::State& state) {
  const bench::FileSet& f = Use(state);
  MeasureAgainstRead(state, {f.clients, f.invoices, f.charges}, [] {
    benchmark::DoNotOptimize(reports::ReportText("00/00/00", "99/99/99", 2, "05/14/93"));
  });
}

void PurgeSelectionOfEveryInvoice(benchmark::State& state) {
  const bench::FileSet& f = Use(state);
  MeasureAgainstRead(state, {f.invoices}, [] {
    benchmark::DoNotOptimize(reports::SelectInvoices(reports::InvoiceSelection::Of("00/00/00", "99/99/99", 2), 400));
  });
}

void Sizes(benchmark::internal::Benchmark* b) {
  bench::Sizes(b);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(ReportTextOfEveryInvoice)->Apply(Sizes);
BENCHMARK(PurgeSelectionOfEveryInvoice)->Apply(Sizes);
