// A change that breaks the store's invariants stops the program where the
// build checks them (the sanitizer build, the fuzz targets), before a byte
// of it is written; the same change made whole goes through.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "store/change_set.h"
#include "store/invariant.h"
#include "store/record_picks.h"
#include "store/records.h"

namespace {

using namespace store;

// Pairs each change that breaks a rule of ChangeSet or RecordPicks with a near twin that keeps it.
// The twin runs in this process and must return; the breaking one runs in a death test's child
// process and must end it with the invariant message, so a crash of another kind does not pass.
TEST(StoreInvariants, ABrokenChangeStopsTheProgramAndAWholeOneDoesNot) {
  // Where the checks are off, the broken changes would not stop the child and each EXPECT_DEATH
  // would fail.
  if (!kInvariantsChecked) GTEST_SKIP() << "this build does not check the store's invariants (NDEBUG)";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr std::size_t size = ChargeRecord::kSize;
  const std::vector<std::uint8_t> two(2 * size, 0);
  // A view into two, not a copy: two has to outlive the cases, which use both by reference.
  const std::span<const std::uint8_t> one = std::span(two).first(size);
  struct Case {
    const char* what;
    std::function<void()> whole;
    std::function<void()> broken;
  };
  // The limits in numbers: two records starting at kMaxRecords - 2 end on kMaxRecords - 1, the
  // last position allowed, and starting one later they pass it. A block of two at position 10
  // covers 10 and 11, so 12 is outside.
  const Case cases[] = {
      {"part of a record",
       [&] { ChangeSet().AddRun("charges.db", size, 0, one); },
       [&] { ChangeSet().AddRun("charges.db", size, 0, one.first(size - 1)); }},
      {"records of two sizes in one file",
       [&] {
         ChangeSet changes;
         changes.AddRun("charges.db", size, 0, one);
         changes.AddRun("invoices.db", InvoiceRecord::kSize, 0, std::vector<std::uint8_t>(InvoiceRecord::kSize));
       },
       [&] {
         ChangeSet changes;
         changes.AddRun("charges.db", size, 0, one);
         changes.AddRun("charges.db", InvoiceRecord::kSize, 1, std::vector<std::uint8_t>(InvoiceRecord::kSize));
       }},
      {"a position before the first",
       [&] { ChangeSet().AddRun("charges.db", size, 0, one); },
       [&] { ChangeSet().AddRun("charges.db", size, -1, one); }},
      {"records past the last addressable position",
       [&] { ChangeSet().AddRun("charges.db", size, kMaxRecords - 2, two); },
       [&] { ChangeSet().AddRun("charges.db", size, kMaxRecords - 1, two); }},
      {"picks of one block out of file order",
       [&] {
         RecordPicks picks(size);
         picks.Pick(0, two, 0);
         picks.Pick(0, two, 1);
       },
       [&] {
         RecordPicks picks(size);
         picks.Pick(0, two, 1);
         picks.Pick(0, two, 0);
       }},
      {"a pick outside its block",
       [&] { RecordPicks(size).Pick(10, two, 11); },
       [&] { RecordPicks(size).Pick(10, two, 12); }},
  };
  for (const Case& c : cases) {
    c.whole();
    EXPECT_DEATH(c.broken(), "store invariant broken") << c.what;
  }
}

}  // namespace
