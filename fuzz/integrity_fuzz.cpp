// The integrity check and the repair over four arbitrary data files. After
// a repair that succeeded, a second check may find only what the repair
// leaves alone on purpose (incomplete tails, half-deleted clients, amounts
// that are no number and invoices that share a number), and the invoices'
// line lists show every live charge of every live invoice.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "data_files_input.h"
#include "store/charges.h"
#include "store/integrity.h"
#include "store/invoices.h"

namespace {

// What a repair leaves alone on purpose.
bool LeftByRepair(store::FindingKind kind) {
  using K = store::FindingKind;
  static constexpr K kLeft[] = {K::IncompleteTail, K::RecordsPastEnd, K::HalfDeletedClient, K::AmountNotANumber,
                                K::NumberShared};
  return std::find(std::begin(kLeft), std::end(kLeft), kind) != std::end(kLeft);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  store::Books books;
  fuzz::WriteDataFiles({data, size}, books);
  const store::IntegrityReport before = store::CheckDataFiles(books);
  if (!before.Readable()) return 0;
  const store::RepairSummary repair = store::RepairDataFiles(books);
  if (!repair.status.IsOk()) return 0;
  const store::IntegrityReport after = store::CheckDataFiles(books);
  for (const store::Finding& f : after.findings)
    if (!LeftByRepair(f.kind)) {
      std::fprintf(stderr, "left after a repair: %s: %s\n", f.file.c_str(), f.text.c_str());
      std::abort();
    }
  // Every live charge belongs to a live invoice now, at a Position of its own
  // from 0 up: the invoices' lists hold them all.
  const std::vector<store::InvoiceSummary> invoices = store::LiveInvoices(books);
  std::size_t listed = 0;
  for (const store::InvoiceSummary& invoice : invoices) listed += store::InvoiceCharges(books, invoice.Index).size();
  const std::int32_t live = after.files[2].live;
  if (listed != static_cast<std::size_t>(live)) {
    std::fprintf(stderr, "after a repair the invoices list %zu lines of %d live charges\n", listed, live);
    std::abort();
  }
  return 0;
}
