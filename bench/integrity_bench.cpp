// The check of the data files as a whole over full-sized files, beside one
// plain read of the files it reads.
#include <benchmark/benchmark.h>

#include "bench_files.h"
#include "measure.h"
#include "store/integrity.h"

namespace {

void CheckDataFiles(benchmark::State& state) {
  const bench::FileSet& f = bench::FilesOfSize(static_cast<std::int32_t>(state.range(0))).mixed;
  // The benchmark files have no standard charges: the check finds it empty.
  const store::Books books = bench::BooksOf(f);
  bench::Measure(state, {[&] { bench::PlainRead({f.clients, f.invoices, f.charges}); }, {}},
                 [&] { benchmark::DoNotOptimize(store::CheckDataFiles(books)); });
}

}  // namespace

BENCHMARK(CheckDataFiles)->Apply(bench::Sizes);
