// An invoice's lines: walking them, totalling them, and keeping their
// Positions 0 to n - 1 when lines are deleted or moved.
#include "store/charges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "store/coding.h"
#include "store/invoices.h"
#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

// The stride of the charge file: record i starts at byte i * kCharge, with its invoice number in
// bytes 0 and 1 and its Position in bytes 2 and 3.
constexpr std::size_t kCharge = ChargeRecord::kSize;

using ChargesTest = StoreTest;

// The walk every caller does: FindNextCharge from -1 until it returns -1.
std::vector<ChargeRecord> WalkWithFindNextCharge(const Books& books, std::int16_t invoice) {
  std::vector<ChargeRecord> lines;
  ChargeRecord record;
  for (std::int16_t p = FindNextCharge(books, invoice, -1, record); p != -1;
       p = FindNextCharge(books, invoice, p, record)) {
    // The returned Position is also the starting point of the next search, so it has to agree with
    // the record handed back.
    EXPECT_EQ(record.Position, p);
    lines.push_back(record);
  }
  return lines;
}

std::vector<std::string> Descriptions(const std::vector<ChargeRecord>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.emplace_back(TextOf(line.Description));
  return out;
}

// Index is the record's slot in the file, counted from 0. It tells which record was picked, which
// the Position alone cannot do when two lines share one.
std::vector<std::int16_t> Indexes(const std::vector<ChargeRecord>& lines) {
  std::vector<std::int16_t> out;
  for (const auto& line : lines) out.push_back(line.Index);
  return out;
}

// Both ways of reading, the step-by-step walk and InvoiceCharges, must give the same lines. In the
// first case Position 0 is in slot 1, Position 1 in slot 2 and Position 2 in slot 0, so the
// expected indexes are 1, 2, 0.
TEST_F(ChargesTest, WalkFollowsPositionsNotFileOrder) {
  struct Case {
    const char* what;
    Bytes file;
    std::vector<std::string> lines;
    std::vector<std::int16_t> indexes;
  } cases[] = {
      {"file order 2, 0, 1",
       Join({ChargeBytes(7, 2, "c"), ChargeBytes(7, 0, "a"), ChargeBytes(7, 1, "b")}),
       {"a", "b", "c"},
       {1, 2, 0}},
      {"a shared Position: the first in the file",
       Join({ChargeBytes(7, 0, "a"), ChargeBytes(7, 1, "first"), ChargeBytes(7, 1, "second"),
             ChargeBytes(7, 2, "c")}),
       {"a", "first", "c"},
       {0, 1, 3}},
      {"a gap ends the walk",
       Join({ChargeBytes(7, 0, "a"), ChargeBytes(7, 2, "hidden"), ChargeBytes(7, 3, "hidden")}),
       {"a"},
       {0}},
      {"no line 0: nothing", Join({ChargeBytes(7, 1, "b"), ChargeBytes(7, -1, "neg")}), {}, {}},
      {"deleted lines and other invoices are not walked",
       Join({ChargeBytes(-1, 0, "deleted"), ChargeBytes(8, 0, "other"), ChargeBytes(7, 0, "a"),
             ChargeBytes(-1, 1, "deleted")}),
       {"a"},
       {2}},
  };
  for (const Case& c : cases) {
    WriteFile(charges_, c.file);
    const auto walked = WalkWithFindNextCharge(books_, 7);
    EXPECT_EQ(Descriptions(walked), c.lines) << c.what;
    EXPECT_EQ(Indexes(walked), c.indexes) << c.what;
    EXPECT_EQ(Descriptions(InvoiceCharges(books_, 7)), c.lines) << c.what;
    EXPECT_EQ(Indexes(InvoiceCharges(books_, 7)), c.indexes) << c.what;
  }
}

TEST_F(ChargesTest, FindNextChargeWithoutALineLeavesTheLastRecordRead) {
  const Bytes last = ChargeBytes(3, 5, "last", 4.0f);
  WriteFile(charges_, Join({ChargeBytes(7, 0, "a"), last, Bytes(100, 0xEE)}));
  ChargeRecord record = RecordOf<ChargeRecord>(ChargeBytes(1, 1, "mine"), 9);
  // The search wants Position 1 of invoice 7 and runs through the file without finding it, so the
  // caller's record ends up holding slot 1, the last complete record, although that belongs to
  // invoice 3.
  EXPECT_EQ(FindNextCharge(books_, 7, 0, record), -1);
  EXPECT_EQ(ImageOf(record), last);  // the incomplete tail is not read
  EXPECT_EQ(record.Index, 1);

  WriteFile(charges_, {});
  record = RecordOf<ChargeRecord>(ChargeBytes(1, 1, "mine"), 9);
  EXPECT_EQ(FindNextCharge(books_, 7, -1, record), -1);
  // With an empty file no record is read: Position and Index become -1, but the caller's
  // Description survives.
  EXPECT_EQ(record.Position, -1);
  EXPECT_EQ(record.Index, -1);
  EXPECT_EQ(TextOf(record.Description), "mine");

  std::filesystem::remove(charges_);
  record = RecordOf<ChargeRecord>(ChargeBytes(1, 1, "mine"), 9);
  EXPECT_EQ(FindNextCharge(books_, 7, -1, record), -1);
  EXPECT_EQ(record.Position, -1);
  // A missing file differs from an empty one here: Position is set to -1 while Index keeps the 9
  // it came with.
  EXPECT_EQ(record.Index, 9);
  EXPECT_TRUE(InvoiceCharges(books_, 7).empty());
  EXPECT_EQ(InvoiceTotal(books_, 7), 0.0f);
}

TEST_F(ChargesTest, TotalAddsInLineOrderInSinglePrecision) {
  // 2^24 + 1 + 1 is 2^24 in single precision when the big amount comes
  // first, as it does in the file, and 2^24 + 2 in line order: 1, 1, 2^24.
  WriteFile(charges_,
            Join({ChargeBytes(4, 2, "big", 16777216.0f), ChargeBytes(4, 0, "one", 1.0f),
                  ChargeBytes(4, 1, "one", 1.0f), ChargeBytes(4, 4, "after a gap", 1000.0f),
                  ChargeBytes(5, 0, "other", 0.1f), ChargeBytes(5, 1, "other", 0.2f)}));
  // Position 3 is missing, so the walk stops after Position 2 and the 1000 at Position 4 stays out
  // of the total.
  EXPECT_EQ(InvoiceTotal(books_, 4), 16777218.0f);
  EXPECT_EQ(InvoiceTotal(books_, 5), 0.1f + 0.2f);
  EXPECT_EQ(InvoiceTotal(books_, 6), 0.0f);
  // The result runs parallel to the request: unsorted, with invoice 5 asked for twice and answered
  // twice, and with 0 for invoice 6, which has no lines.
  const std::int16_t wanted[] = {5, 6, 4, 5};
  EXPECT_EQ(InvoiceTotals(books_, wanted),
            (std::vector<float>{0.1f + 0.2f, 0.0f, 16777218.0f, 0.1f + 0.2f}));
}

// A NaN or an infinity in the file is counted and added as 0.
TEST_F(ChargesTest, AnAmountThatIsNoNumberCountsAsZero) {
  WriteFile(charges_, Join({ChargeBytes(4, 0, "nan", NAN), ChargeBytes(4, 1, "two", 2.5f),
                            ChargeBytes(4, 2, "inf", INFINITY), ChargeBytes(4, 3, "-inf", -INFINITY)}));
  std::vector<float> listed;
  for (const ChargeRecord& c : InvoiceCharges(books_, 4)) listed.push_back(CountedAmount(c.Amount));
  EXPECT_EQ(listed, (std::vector<float>{0.0f, 2.5f, 0.0f, 0.0f}));
  // Exact equality is enough to catch a leak: a single NaN, or the two infinities added together,
  // would make the sum NaN, which equals nothing.
  EXPECT_EQ(InvoiceTotal(books_, 4), 2.5f);
  const std::int16_t wanted[] = {4};
  EXPECT_EQ(InvoiceTotals(books_, wanted), (std::vector<float>{2.5f}));
  // The file keeps what it holds until the line is saved again.
  EXPECT_EQ(ReadFile(charges_), Join({ChargeBytes(4, 0, "nan", NAN), ChargeBytes(4, 1, "two", 2.5f),
                                      ChargeBytes(4, 2, "inf", INFINITY), ChargeBytes(4, 3, "-inf", -INFINITY)}));
}

TEST_F(ChargesTest, DeleteChargeClosesTheGapOfItsInvoiceOnly) {
  const Bytes before =
      Join({ChargeBytes(2, 3, "d"), ChargeBytes(1, 2, "other"), ChargeBytes(2, 1, "b"),
            ChargeBytes(2, 0, "a"), ChargeBytes(2, 2, "c"), ChargeBytes(1, 3, "other")});
  WriteFile(charges_, before);
  // The arguments are the slot and then the invoice. Removing Position 1 moves "c" from 2 to 1 and
  // "d" from 3 to 2, while "a" at 0 and both lines of invoice 1 stay put.
  ASSERT_TRUE(DeleteCharge(books_, 2, 2).IsOk());  // "b", Position 1
  EXPECT_EQ(Descriptions(InvoiceCharges(books_, 2)), (std::vector<std::string>{"a", "c", "d"}));
  const Bytes after = ReadFile(charges_);
  // The deleted line keeps its Position, Description and Amount.
  Bytes deleted = RecordAt(before, kCharge, 2);
  // Two 0xFF bytes are the 16-bit value -1, the invoice number that marks a deleted line.
  deleted[0] = deleted[1] = 0xFF;
  EXPECT_EQ(RecordAt(after, kCharge, 2), deleted);
  EXPECT_EQ(RecordAt(after, kCharge, 0), ChargeBytes(2, 2, "d"));
  EXPECT_EQ(RecordAt(after, kCharge, 4), ChargeBytes(2, 1, "c"));
  EXPECT_EQ(RecordAt(after, kCharge, 1), RecordAt(before, kCharge, 1));
  EXPECT_EQ(RecordAt(after, kCharge, 5), RecordAt(before, kCharge, 5));

  // The line with the highest Position: only its own record changes.
  ASSERT_TRUE(DeleteCharge(books_, 0, 2).IsOk());
  Bytes expected = after;
  expected[0] = expected[1] = 0xFF;
  EXPECT_EQ(ReadFile(charges_), expected);

  // Its slot is the next free one.
  ChargeRecord fresh;
  ASSERT_TRUE(PrepareNewCharge(books_, fresh).IsOk());
  // Slots 0 and 2 are both free by now, and the lower one is taken.
  EXPECT_EQ(fresh.Index, 0);

  // Past the end: nothing to delete, nothing written.
  ASSERT_TRUE(DeleteCharge(books_, 6, 2).IsOk());
  // Slot 6 is one past the six records. The comparison also shows that PrepareNewCharge chose its
  // slot without writing to the file.
  EXPECT_EQ(ReadFile(charges_), expected);
}

TEST_F(ChargesTest, SwapExchangesTwoPositionsAndNothingElse) {
  const Bytes before = Join({ChargeBytes(1, 0, "a"), ChargeBytes(1, 3, "d"), ChargeBytes(9, 2, "x"),
                             ChargeBytes(1, 2, "c"), ChargeBytes(1, 1, "b", 1.0f, 0x7E)});
  WriteFile(charges_, before);
  // The arguments are slots, not Positions: slot 3 holds "c" at Position 2 and slot 1 holds "d" at
  // Position 3. Exchanging Positions 3 and 1 instead would give a, d, c, b.
  ASSERT_TRUE(SwapChargePositions(books_, 3, 1).IsOk());
  EXPECT_EQ(Descriptions(InvoiceCharges(books_, 1)), (std::vector<std::string>{"a", "b", "d", "c"}));
  Bytes expected = before;
  const Bytes three = Le16(3), two = Le16(2);
  // The extra 2 skips the invoice number, so just the Position bytes of the two records differ
  // from the original file.
  std::copy(two.begin(), two.end(), expected.begin() + 1 * kCharge + 2);
  std::copy(three.begin(), three.end(), expected.begin() + 3 * kCharge + 2);
  EXPECT_EQ(ReadFile(charges_), expected);

  // Slot 4 exists but slot 5 does not. One bad slot must fail the whole swap and leave the good
  // record unwritten, which the file comparison below checks.
  EXPECT_EQ(SwapChargePositions(books_, 4, 5).code, StatusCode::IoError);
  EXPECT_EQ(SwapChargePositions(books_, -1, 0).code, StatusCode::IoError);
  EXPECT_EQ(ReadFile(charges_), expected);
}

TEST_F(ChargesTest, DeletingAnInvoiceWithManyLinesDeletesThemAll) {
  // Invoice 2 has 300 lines, invoice 1 has 30 among them.
  Bytes file;
  std::int16_t next[3] = {0, 0, 0};
  for (int line = 0; line < 330; ++line) {
    // Every eleventh line, from 0 to 319, goes to invoice 1, which makes 30; the other 300 go to
    // invoice 2. The counters in next give each invoice Positions without gaps.
    const std::int16_t invoice = line % 11 == 0 ? 1 : 2;
    const Bytes one = ChargeBytes(invoice, next[invoice]++);
    file.insert(file.end(), one.begin(), one.end());
  }
  WriteFile(charges_, file);
  // An invoice's number is its slot in the invoice file, so three records are needed for invoice 2
  // to exist.
  WriteFile(invoices_, Join({InvoiceBytes(0), InvoiceBytes(0), InvoiceBytes(0)}));
  ASSERT_TRUE(DeleteInvoice(books_, 2).IsOk());
  EXPECT_EQ(LiveInvoices(books_).size(), 2u);
  EXPECT_TRUE(InvoiceCharges(books_, 2).empty());
  EXPECT_EQ(InvoiceCharges(books_, 1).size(), 30u);
  const Bytes after = ReadFile(charges_);
  int deleted = 0;
  for (int i = 0; i < 330; ++i) deleted += DecodeInt16(&after[i * kCharge]) == -1;
  EXPECT_EQ(deleted, 300);
}

// The charge operations done the plain way, one charge and one scan at a
// time, on images in memory: what the store must match byte
// for byte.
struct OneAtATime {
  std::vector<Bytes> records;

  static std::int16_t InvoiceOf(const Bytes& r) { return DecodeInt16(&r[0]); }
  static std::int16_t PositionOf(const Bytes& r) { return DecodeInt16(&r[2]); }
  static void Set(Bytes& r, std::size_t at, std::int16_t v) { EncodeInt16(&r[at], v); }

  void CloseChargeGap(std::int16_t p, std::int16_t v) {
    for (Bytes& r : records) {
      // The comparison is strict, so a line sharing the removed Position keeps it: deleting one of
      // 0, 1, 1, 2 leaves 0, 1, 1.
      if (InvoiceOf(r) == v && PositionOf(r) > p)
        Set(r, 2, static_cast<std::int16_t>(PositionOf(r) - 1));
    }
  }
  void DeleteCharge(std::size_t n, std::int16_t v) {
    // Marking the line changes bytes 0 and 1 alone, so its Position can still be read for closing
    // the gap.
    Set(records[n], 0, -1);
    CloseChargeGap(PositionOf(records[n]), v);
  }
  void DeleteInvoiceCharges(std::int16_t v) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (InvoiceOf(records[i]) == v) found.push_back(i);
    }
    // Each deletion shifts the lines not yet deleted, so the Positions left in the dead records
    // depend on slot order. Slots with Positions 2, 0, 1 end as 2, 0, 0, because deleting the
    // second lowers the third.
    for (std::size_t i : found) DeleteCharge(i, v);
  }
  std::vector<std::size_t> Walk(std::int16_t v) const {
    std::vector<std::size_t> lines;
    // For each Position the first matching slot wins, and the first Position without a match ends
    // the walk. That also bounds the loop, since each step needs another record.
    for (std::int16_t p = 0;; ++p) {
      std::size_t i = 0;
      while (i < records.size() && !(InvoiceOf(records[i]) == v && PositionOf(records[i]) == p))
        ++i;
      if (i == records.size()) return lines;
      lines.push_back(i);
    }
  }
  Bytes File() const {
    Bytes out;
    for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
    return out;
  }
};

// Random charge files full of the odd cases: shared Positions, gaps,
// negative Positions, deleted lines, lines of several invoices.
OneAtATime RandomChargeFile(std::mt19937& random) {
  OneAtATime model;
  const int count = static_cast<int>(random() % 40);
  for (int i = 0; i < count; ++i) {
    // Invoices run from -1, the deleted mark, to 4, and Positions from -1 to 7. With at most 39
    // lines in so small a range, duplicates and gaps come up often.
    const auto invoice = static_cast<std::int16_t>(static_cast<int>(random() % 6) - 1);
    const auto position = static_cast<std::int16_t>(static_cast<int>(random() % 9) - 1);
    const float amount = static_cast<float>(random() % 100000) / 100.0f;
    model.records.push_back(ChargeBytes(invoice, position, "line " + std::to_string(i), amount,
                                        static_cast<std::uint8_t>(random())));
  }
  return model;
}

TEST_F(ChargesTest, MatchesTheOneAtATimeOperationsOnRandomFiles) {
  // The fixed seed gives the same files on each run, so the round number in a failure is enough to
  // find its file again. Adding or removing a draw changes all later rounds.
  std::mt19937 random(271);
  for (int round = 0; round < 150; ++round) {
    OneAtATime model = RandomChargeFile(random);
    WriteFile(charges_, model.File());
    std::vector<std::int16_t> all;
    // The range goes past ordinary invoices at both ends: -1 walks the deleted lines as if they
    // were an invoice, and 5 is never generated, so it has no lines.
    for (std::int16_t v = -1; v <= 5; ++v) {
      std::vector<std::int16_t> expected;
      float total = 0.0f;
      for (std::size_t i : model.Walk(v)) {
        expected.push_back(static_cast<std::int16_t>(i));
        // Added in walk order and in single precision, so that the total can be compared exactly
        // with the store's.
        total += RecordOf<ChargeRecord>(model.records[i]).Amount;
      }
      ASSERT_EQ(Indexes(WalkWithFindNextCharge(books_, v)), expected) << "round " << round << " v " << v;
      const auto walked = InvoiceCharges(books_, v);
      ASSERT_EQ(Indexes(walked), expected) << "round " << round << " v " << v;
      for (std::size_t k = 0; k < walked.size(); ++k) {
        ASSERT_EQ(ImageOf(walked[k]), model.records[expected[k]]);
      }
      ASSERT_EQ(InvoiceTotal(books_, v), total) << "round " << round << " v " << v;
      ASSERT_EQ(InvoiceTotals(books_, std::span(&v, 1)), std::vector<float>{total});
      all.push_back(v);
    }
    std::vector<float> totals;
    for (std::int16_t v : all) totals.push_back(InvoiceTotal(books_, v));
    ASSERT_EQ(InvoiceTotals(books_, all), totals) << "round " << round;

    // An empty file offers no record to choose, and the modulo below would divide by zero.
    if (model.records.empty()) continue;
    const std::size_t n = random() % model.records.size();
    // This may be -1, so deleting a line that is already deleted is compared too.
    const std::int16_t v = OneAtATime::InvoiceOf(model.records[n]);
    if (round % 2 == 0) {
      model.DeleteCharge(n, v);
      ASSERT_TRUE(DeleteCharge(books_, static_cast<std::int16_t>(n), v).IsOk());
    } else {
      model.DeleteInvoiceCharges(v);
      ASSERT_TRUE(DeleteInvoiceCharges(books_, v).IsOk());
    }
    // Compares whole files, so the Positions left in deleted lines must match as well as the live
    // ones.
    ASSERT_EQ(ReadFile(charges_), model.File()) << "round " << round;
  }
}

TEST_F(ChargesTest, DeletingSeveralInvoicesAtOnceEqualsOneAfterAnother) {
  std::mt19937 random(431);
  for (int round = 0; round < 50; ++round) {
    OneAtATime model = RandomChargeFile(random);
    WriteFile(charges_, model.File());
    // Six invoices cover each number the random lines can carry, 0 to 4, and leave three once 0, 2
    // and 3 are gone.
    WriteFile(invoices_, Repeat(InvoiceBytes(0), 6));
    const std::vector<std::int16_t> gone = {0, 2, 3};
    for (std::int16_t v : gone) model.DeleteInvoiceCharges(v);
    ASSERT_TRUE(DeleteInvoices(books_, gone).IsOk());
    ASSERT_EQ(ReadFile(charges_), model.File()) << "round " << round;
    ASSERT_EQ(LiveInvoices(books_).size(), 3u);
  }
}

}  // namespace
