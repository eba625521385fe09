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
#include "services/program_state.h"
#include "store/clients.h"
#include "store/books.h"
#include "store/records.h"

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

// The dialogs' books.
void Use(const bench::FileSet& files) { services::WindowBooks = bench::BooksOf(files); }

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

void InvoiceListFill(benchmark::State& state, services::SortOrder order) {
  const auto& f = Files(state);
  Use(f.mixed);
  static const platform::Window dialog = DialogOf("SELECTINVOICE");
  bench::Measure(state, {[&] { bench::PlainRead({f.mixed.invoices, f.mixed.clients}); }, {}}, [&] {
    invoices::FillInvoiceList(dialog, kList, order);
    platform::seam::ProcessEvents();
  });
  ExpectLines(dialog, static_cast<int>(state.range(0)) / 2);
}

void InvoiceListNatural(benchmark::State& state) { InvoiceListFill(state, services::SortOrder::Natural); }
void InvoiceListByDate(benchmark::State& state) { InvoiceListFill(state, services::SortOrder::ByDate); }
void InvoiceListByNumber(benchmark::State& state) { InvoiceListFill(state, services::SortOrder::ByNumber); }
void InvoiceListByClient(benchmark::State& state) { InvoiceListFill(state, services::SortOrder::ByClient); }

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

// The client list's Delete of the client with 1000 invoices and 20000
// lines (at 32767 records), from the Yes to the list mended and painted,
// against the plain program that reads what the delete reads, writes what
// it changes and reads the client file once more to refill the list.
void DeleteClientWithManyInvoicesFromTheList(benchmark::State& state) {
  const auto& f = Files(state);
  static const platform::Window dialog = DialogOf("SELECTCLIENT");
  platform::ShowWindow(dialog);
  const bench::FileSet& files = f.heavy;
  Use(files);  // the dialog's books are the heavy client's, whatever ran before
  const bench::Snapshot snapshot = bench::ClientDeleteSnapshot(files, f.clientWith30Invoices, f.invoicesOfHeavyClient);
  const std::int64_t offset = std::int64_t{f.clientWith30Invoices} * store::ClientRecord::kSize;
  const auto read = [&] {
    bench::ReadOneRecord(files.clients, store::ClientRecord::kSize, offset);
    bench::PlainRead({files.invoices, files.charges, files.clients});
  };
  const auto refill = [&] {
    clients::FillClientList(dialog, kList);
    platform::seam::ProcessEvents();
  };
  const auto operation = [&] {
    if (!store::DeleteClient(services::WindowBooks, f.clientWith30Invoices).IsOk()) throw std::runtime_error("the delete failed");
    clients::DropDeletedClient(dialog, kList, f.clientWith30Invoices);
    platform::seam::ProcessEvents();
  };
  refill();
  const int before = dialog.ListCount(kList);
  bench::Baselines baselines = bench::WithWrites(read, snapshot, [&] {
    if (!store::DeleteClient(services::WindowBooks, f.clientWith30Invoices).IsOk())
      throw std::runtime_error("the delete failed");
  });
  bench::Measure(state, baselines, operation, [&] {
    if (dialog.ListCount(kList) != before - 1) throw std::runtime_error("the list did not lose one line");
    snapshot.Restore();
    refill();
  });
}

using bench::Sizes;

BENCHMARK(ClientListFill)->Apply(Sizes);
BENCHMARK(InvoiceListNatural)->Apply(Sizes);
BENCHMARK(InvoiceListByDate)->Apply(Sizes);
BENCHMARK(InvoiceListByNumber)->Apply(Sizes);
BENCHMARK(InvoiceListByClient)->Apply(Sizes);
BENCHMARK(ChargeListOf30Lines)->Apply(Sizes);
BENCHMARK(DeleteClientWithManyInvoicesFromTheList)->Apply(Sizes);

}  // namespace
