// The dialogs' list fills through the real list controls (under the
// offscreen platform), each measured next to a plain read of the files it
// reads. A fill counts until the events it leaves have been handled, so
// that the list's layout and painting of the shown rows are in it.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench_files.h"
#include "clients/client_list.h"
#include "invoices/charge_lines.h"
#include "invoices/invoice_lines.h"
#include "measure.h"
#include "platform/application.h"
#include "platform/test_seam.h"
#include "platform/window.h"
#include "store/data_files.h"

namespace {

constexpr platform::ListBoxId kList{100};

bool Quiet(platform::Window, const platform::Message&) { return false; }

// A modeless dialog from the program's template, kept for the whole run.
platform::Window DialogOf(const char* templateName) {
  platform::Application::Ensure();
  platform::Window dialog = platform::CreateDialog(templateName, platform::Window(), Quiet);
  if (!dialog) throw std::runtime_error(std::string("no dialog ") + templateName);
  return dialog;
}

void Use(const bench::FileSet& files) {
  store::DataFiles& paths = store::ProgramDataFiles();
  paths.clientFile = files.clients;
  paths.invoiceFile = files.invoices;
  paths.chargeFile = files.charges;
}

const bench::BenchFiles& Files(const benchmark::State& state) {
  return bench::FilesOfSize(static_cast<std::int32_t>(state.range(0)));
}

void ExpectLines(platform::Window dialog, int atLeast) {
  if (dialog.ListCount(kList) < atLeast) throw std::runtime_error("the list is short");
}

void ClientListFill(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  static const platform::Window dialog = DialogOf("SELECTCLIENT");
  bench::Measure(state, {[&] { bench::PlainRead({f.mixed.clients}); }, {}}, [&] {
    clients::FillClientList(dialog, kList);
    platform::seam::ProcessEvents();
  });
  ExpectLines(dialog, static_cast<int>(state.range(0)) / 2);
}

void InvoiceListFill(benchmark::State& state, int order) {
  const auto& f = Files(state);
  Use(f.mixed);
  static const platform::Window dialog = DialogOf("SELECTINVOICE");
  bench::Measure(state, {[&] { bench::PlainRead({f.mixed.invoices, f.mixed.clients}); }, {}}, [&] {
    invoices::FillInvoiceList(dialog, kList, order);
    platform::seam::ProcessEvents();
  });
  ExpectLines(dialog, static_cast<int>(state.range(0)) / 2);
}

void InvoiceListNatural(benchmark::State& state) { InvoiceListFill(state, invoices::kNatural); }
void InvoiceListByDate(benchmark::State& state) { InvoiceListFill(state, invoices::kByDate); }
void InvoiceListByNumber(benchmark::State& state) { InvoiceListFill(state, invoices::kByNumber); }
void InvoiceListByClient(benchmark::State& state) { InvoiceListFill(state, invoices::kByClient); }

void ChargeListOf30Lines(benchmark::State& state) {
  const auto& f = Files(state);
  Use(f.mixed);
  static const platform::Window dialog = DialogOf("EDITINVOICE");
  bench::Measure(state, {[&] { bench::PlainRead({f.mixed.charges}); }, {}}, [&] {
    benchmark::DoNotOptimize(invoices::FillChargeList(dialog, kList, f.invoiceWith30Lines));
    platform::seam::ProcessEvents();
  });
  ExpectLines(dialog, 30);
}

using bench::Sizes;

BENCHMARK(ClientListFill)->Apply(Sizes);
BENCHMARK(InvoiceListNatural)->Apply(Sizes);
BENCHMARK(InvoiceListByDate)->Apply(Sizes);
BENCHMARK(InvoiceListByNumber)->Apply(Sizes);
BENCHMARK(InvoiceListByClient)->Apply(Sizes);
BENCHMARK(ChargeListOf30Lines)->Apply(Sizes);

}  // namespace
