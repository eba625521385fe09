// The invoice report's text, the report listing on screen and the purge's
// selection over full files, each beside one plain read of the files it reads.
// Counter vs_read: the operation's time divided by that read's time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench_files.h"
#include "measure.h"
#include "platform/application.h"
#include "platform/test_seam.h"
#include "platform/window.h"
#include "reports/invoice_selection.h"
#include "reports/report.h"
#include "reports/report_text.h"
#include "services/program_state.h"
#include "store/books.h"

namespace {

constexpr int kReportText = 100;

// The operation against one plain read of the files it reads.
template <class Operation>
void MeasureAgainstRead(benchmark::State& state, const std::vector<std::string>& files, Operation operation) {
  bench::Measure(state, {[files] { bench::PlainRead(files); }, {}}, operation);
}

const bench::FileSet& Use(const benchmark::State& state) {
  const bench::FileSet& files = bench::FilesOfSize(static_cast<std::int32_t>(state.range(0))).mixed;
  services::WindowBooks = bench::BooksOf(files);  // the report dialog's books
  return files;
}

void ReportTextOfEveryInvoice(benchmark::State& state) {
  const bench::FileSet& f = Use(state);
  MeasureAgainstRead(state, {f.clients, f.invoices, f.charges}, [] {
    benchmark::DoNotOptimize(reports::ReportText(services::WindowBooks, "00/00/00", "99/99/99",
                                                 services::PaidChoice::PaidAndUnpaid, "05/14/93"));
  });
}

// The report listing as the user waits for it: the dialog made from its
// template with its own procedure, which builds the text and hands it to
// the text box, then shown, laid out and painted, and closed again.
void ReportListingOnScreen(benchmark::State& state) {
  const bench::FileSet& f = Use(state);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::Application::Ensure();
  services::RangeFrom = "00/00/00";
  services::RangeTo = "99/99/99";
  services::PaidFilter = services::PaidChoice::PaidAndUnpaid;
  std::size_t shown = 0;
  MeasureAgainstRead(state, {f.clients, f.invoices, f.charges}, [&] {
    const platform::Window dialog = platform::CreateDialog("REPORT", platform::Window(), reports::REPORT);
    if (!dialog) throw std::runtime_error("no report dialog");
    platform::ShowWindow(dialog);
    platform::seam::ProcessEvents();
    shown = dialog.ItemText(kReportText, std::size_t{1} << 30).size();
    dialog.Destroy();
    platform::seam::ProcessEvents();
  });
  if (shown < static_cast<std::size_t>(state.range(0)) * 40) throw std::runtime_error("the listing is short");
}

void PurgeSelectionOfEveryInvoice(benchmark::State& state) {
  const bench::FileSet& f = Use(state);
  MeasureAgainstRead(state, {f.invoices}, [] {
    benchmark::DoNotOptimize(reports::SelectInvoices(
        services::WindowBooks,
        reports::InvoiceSelection::Of("00/00/00", "99/99/99", services::PaidChoice::PaidAndUnpaid), 400));
  });
}

void Sizes(benchmark::internal::Benchmark* b) {
  bench::Sizes(b);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(ReportTextOfEveryInvoice)->Apply(Sizes);
BENCHMARK(ReportListingOnScreen)->Apply(Sizes);
BENCHMARK(PurgeSelectionOfEveryInvoice)->Apply(Sizes);
