// The invoice page drawn on the recording device context, as the preview
// draws it at every paint, for invoices of 30 and 300 lines in a charge file
// of 32767 records, each beside one plain read of that file in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_files.h"
#include "measure.h"
#include "platform/application.h"
#include "platform/recording_dc.h"
#include "print/load_and_draw.h"
#include "store/books.h"
#include "store/records.h"

namespace {

constexpr std::int32_t kRecords = 32767;
constexpr std::int16_t kInvoice = 7;

// A charge file of 32767 records: the invoice's `lines` charges spread
// through it in reverse line order, every other record another invoice's.
struct PrintFiles {
  std::filesystem::path dir;
  std::string charges;
  explicit PrintFiles(int lines) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-print-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    charges = (dir / "charges.db").string();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kRecords) * store::ChargeRecord::kSize);
    const std::int32_t step = kRecords / lines;
    for (std::int32_t i = 0; i < kRecords; ++i) {
      store::ChargeRecord c;
      const bool ours = i % step == 0 && i / step < lines;
      c.InvoiceIndex = ours ? kInvoice : static_cast<std::int16_t>(100 + i % 500);
      c.Position = static_cast<std::int16_t>(ours ? lines - 1 - i / step : i % 30);
      store::SetText(c.Description, "Consulting work on the accounts, with a description long enough "
                                    "to take two lines on the page");
      c.Amount = 12.5f;
      store::Encode(c, store::RecordImage<store::ChargeRecord>(bytes.data() + i * store::ChargeRecord::kSize,
                                                               store::ChargeRecord::kSize));
    }
    const int fd = ::open(charges.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("cannot write " + charges);
    ::close(fd);
  }
  ~PrintFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

const PrintFiles& FilesWith(int lines) {
  static PrintFiles thirty(30), threeHundred(300);
  return lines == 30 ? thirty : threeHundred;
}

void DrawInvoiceOnRecordingDC(benchmark::State& state) {
  const PrintFiles& files = FilesWith(static_cast<int>(state.range(0)));
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("QUORVANE_HOME", files.dir.c_str(), 1);
  platform::Application::Ensure();
  const store::Books books{(files.dir / "clients.db").string(), (files.dir / "invoices.db").string(), files.charges,
                           (files.dir / "scharges.db").string(), (files.dir / "clients.db.journal").string()};
  store::InvoiceRecord invoice;
  invoice.Index = kInvoice;
  store::SetText(invoice.Number, "00001234");
  store::SetText(invoice.Date, "12/25/93");
  const auto surface = state.range(1) ? print::InvoiceSurface::Printer : print::InvoiceSurface::Preview;
  const int w = surface == print::InvoiceSurface::Printer ? 2400 : 412;
  const int h = surface == print::InvoiceSurface::Printer ? 3150 : 488;
  // The page reads the charge file (the client file is missing here).
  bench::Measure(state, {[&] { bench::PlainRead({files.charges}); }, {}}, [&] {
    platform::RecordingDC dc;
    dc.ActAsPrinter();
    print::LoadAndDrawInvoice(dc, books, invoice, w, h, surface, platform::Window());
    benchmark::DoNotOptimize(dc.Calls().size());
  });
}

}  // namespace

// Lines 30 and 300; on the preview (0) and printed over pages (1).
BENCHMARK(DrawInvoiceOnRecordingDC)
    ->ArgNames({"lines", "printed"})
    ->ArgsProduct({{30, 300}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
