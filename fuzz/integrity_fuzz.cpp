// The integrity check and the repair over four arbitrary data files. After
// a repair that succeeded, a second check may find only what the repair
// leaves alone on purpose: incomplete tails and half-deleted clients.
#include <cstdio>
#include <cstdlib>

#include "data_files_input.h"
#include "store/integrity.h"

namespace {

bool LeftByRepair(store::FindingKind kind) {
  return kind == store::FindingKind::IncompleteTail || kind == store::FindingKind::HalfDeletedClient;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteDataFiles({data, size});
  const store::IntegrityReport before = store::CheckDataFiles();
  if (!before.Readable()) return 0;
  const store::RepairSummary repair = store::RepairDataFiles();
  if (!repair.status.IsOk()) return 0;
  const store::IntegrityReport after = store::CheckDataFiles();
  for (const store::Finding& f : after.findings)
    if (!LeftByRepair(f.kind)) {
      std::fprintf(stderr, "left after a repair: %s: %s\n", f.file.c_str(), f.text.c_str());
      std::abort();
    }
  return 0;
}
