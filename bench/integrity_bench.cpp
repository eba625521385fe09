// The check of the data files as a whole over full-sized files, beside one
// plain read of the files it reads.
#include <benchmark/benchmark.h>

#include "bench_files.h"
#include "measure.h"
#include "store/data_files.h"
#include "store/integrity.h"

namespace {

void CheckDataFiles(benchmark::State& state) {
  const bench::FileSet& f = bench::FilesOfSize(static_cast<std::int32_t>(state.range(0))).mixed;
  store::DataFiles& paths = store::ProgramDataFiles();
  paths.clientFile = f.clients;
  paths.invoiceFile = f.invoices;
  paths.chargeFile = f.charges;
  // The benchmark files have no standard charges: the check finds it empty.
  paths.standardChargesFile = f.charges + ".none";
  bench::Measure(state, {[&] { bench::PlainRead({f.clients, f.invoices, f.charges}); }, {}},
                 [] { benchmark::DoNotOptimize(store::CheckDataFiles()); });
}

}  // namespace

BENCHMARK(CheckDataFiles)->Apply(bench::Sizes);
