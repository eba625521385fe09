// The rollback journal: its bytes, byte for byte; what it keeps of a change;
// how a journal left behind, whole, torn or foreign, is dealt with.
#include "store/journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/checksum.h"
#include "store/clients.h"
#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes Le32(std::uint32_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; }
Bytes Le64(std::uint64_t v) { return Join({Le32(static_cast<std::uint32_t>(v)), Le32(static_cast<std::uint32_t>(v >> 32))}); }

TEST(Crc32, IsTheCrcOfZlibAndPng) {
  const Bytes check = Text("123456789");
  EXPECT_EQ(Crc32(check), 0xCBF43926u);
  EXPECT_EQ(Crc32({}), 0u);
  // Past the eight-byte steps: every length up to 40 agrees with a bit-by-bit sum.
  Bytes bytes;
  for (int n = 0; n < 40; ++n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    EXPECT_EQ(Crc32(bytes), ~c) << n;
    bytes.push_back(static_cast<std::uint8_t>(n * 37 + 11));
  }
}

class JournalTest : public StoreTest {
 protected:
  std::string Journal() const { return books_.journalFile; }
};

// Two files, one in the journal's folder (stored by its name), one elsewhere
// (stored by its absolute path); two regions of the first, one of the second.
TEST_F(JournalTest, IsWrittenByteForByteAsItsFormatSays) {
  const std::filesystem::path elsewhere = std::filesystem::temp_directory_path() / "quorvane-journal-elsewhere.db";
  JournalContents contents;
  contents.files = {{clients_.string(), 4600}, {elsewhere.string(), 3}};
  contents.AddChanges(0, 10, Text("abcXYZdef"), Text("abc123def"));
  contents.AddChanges(1, 0, Text("q"), Text("Q"));
  const Bytes head = Join({Text("QVJRNL\r\n"), Le32(1), Le32(2), Le32(2)});
  const Bytes files = Join({Le64(4600), Bytes{10, 0}, Text("clients.db"), Le64(3),
                            Bytes{std::uint8_t(elsewhere.string().size()), 0}, Text(elsewhere.string())});
  const Bytes regions = Join({Le32(0), Le64(13), Le32(3), Text("XYZ"), Le32(1), Le64(0), Le32(1), Text("q")});
  const std::uint64_t length = 28 + files.size() + regions.size() + 4;
  Bytes expected = Join({head, Le64(length), files, regions});
  expected = Join({expected, Le32(Crc32(expected))});
  EXPECT_EQ(EncodeJournal(contents, Journal()), expected);

  JournalContents back;
  ASSERT_EQ(DecodeJournal(expected, Journal(), back), JournalDecoding::Whole);
  ASSERT_EQ(back.files.size(), 2u);
  EXPECT_EQ(back.files[0].path, clients_.string());
  EXPECT_EQ(back.files[0].oldLength, 4600u);
  EXPECT_EQ(back.files[1].path, elsewhere.string());
  ASSERT_EQ(back.regions.size(), 2u);
  EXPECT_EQ(back.regions[0].offset, 13u);
  EXPECT_EQ(Bytes(back.oldBytes.begin(), back.oldBytes.begin() + 3), Text("XYZ"));
}

// Only what differs is kept; differences less than a region's header (16
// bytes) apart share a region.
TEST_F(JournalTest, KeepsTheBytesThatDifferInRegions) {
  struct Case {
    const char* what;
    std::string old, now;
    std::vector<std::pair<std::uint64_t, std::string>> regions;  // offset, old bytes
  } cases[] = {
      {"nothing differs", std::string(300, 'a'), std::string(300, 'a'), {}},
      {"one byte", "abcdef", "abXdef", {{2, "c"}}},
      {"the first and the last", "abcdef", "XbcdeY", {{0, "abcdef"}}},
      {"15 alike between: one region", "a" + std::string(15, '.') + "b", "A" + std::string(15, '.') + "B",
       {{0, "a" + std::string(15, '.') + "b"}}},
      {"16 alike between: two", "a" + std::string(16, '.') + "b", "A" + std::string(16, '.') + "B", {{0, "a"}, {17, "b"}}},
      {"far into a long run", std::string(1000, 'z') + "q" + std::string(1000, 'z'),
       std::string(1000, 'z') + "Q" + std::string(1000, 'z'), {{1000, "q"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JournalContents contents;
    contents.files = {{clients_.string(), 5000}};
    contents.AddChanges(0, 100, Text(c.old), Text(c.now));
    ASSERT_EQ(contents.regions.size(), c.regions.size());
    for (std::size_t i = 0; i < c.regions.size(); ++i) {
      EXPECT_EQ(contents.regions[i].offset, 100 + c.regions[i].first) << i;
      const auto at = static_cast<std::ptrdiff_t>(contents.regions[i].at);
      EXPECT_EQ(Bytes(contents.oldBytes.begin() + at, contents.oldBytes.begin() + at + contents.regions[i].length),
                Text(c.regions[i].second))
          << i;
    }
  }
}

// A journal cut anywhere short, or with any byte changed, is torn; one that
// is whole but of another version is foreign.
TEST_F(JournalTest, ATornJournalIsToldFromAWholeOne) {
  JournalContents contents;
  contents.files = {{clients_.string(), 20}};
  contents.AddChanges(0, 0, Text("old bytes"), Text("new bytes"));
  const Bytes whole = EncodeJournal(contents, Journal());
  JournalContents out;
  for (std::size_t n = 0; n < whole.size(); ++n)
    EXPECT_EQ(DecodeJournal(std::span(whole).first(n), Journal(), out), JournalDecoding::Torn) << n;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    Bytes flipped = whole;
    flipped[i] ^= 0x10;
    EXPECT_EQ(DecodeJournal(flipped, Journal(), out), JournalDecoding::Torn) << i;
  }
  Bytes later = whole;
  later[8] = 2;  // version 2, checksum made again
  const std::uint32_t sum = Crc32(std::span(later).first(later.size() - 4));
  const Bytes tail = Le32(sum);
  std::copy(tail.begin(), tail.end(), later.end() - 4);
  EXPECT_EQ(DecodeJournal(later, Journal(), out), JournalDecoding::Foreign);
}

TEST_F(JournalTest, ALeftJournalIsRolledBackAndSpent) {
  const Bytes before = Join({ClientBytes("Ann", "A"), ClientBytes("Bo", "B")});
  WriteFile(clients_, before);
  JournalContents contents;
  contents.files = {{clients_.string(), before.size()}};
  Bytes after = Join({ClientBytes("Ann", "A"), ClientBytes("Cy", "C"), ClientBytes("Di", "D")});
  contents.AddChanges(0, 0, before, Bytes(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before.size())));
  ASSERT_TRUE(BeginJournal(Journal(), contents, 0600).IsOk());
  WriteFile(clients_, Bytes(after.begin(), after.end() - 500));  // as a kill in the middle leaves it

  const JournalRecovery recovery = RollBackJournal(Journal());
  EXPECT_EQ(recovery.found, JournalRecovery::Found::Unfinished);
  EXPECT_TRUE(recovery.status.IsOk());
  EXPECT_EQ(recovery.files, std::vector<std::string>{clients_.string()});
  EXPECT_EQ(ReadFile(clients_), before);
  EXPECT_FALSE(JournalPending(Journal()));
  // Nothing left: nothing to do.
  EXPECT_EQ(RollBackJournal(Journal()).found, JournalRecovery::Found::Nothing);
}

// The books moved, or reached from another computer by another path: the
// journal's folder is where its files are looked for.
TEST_F(JournalTest, FilesBesideTheJournalAreFoundWhereverTheFolderIs) {
  const Bytes before = ClientBytes("Ann", "A");
  WriteFile(clients_, before);
  JournalContents contents;
  contents.files = {{clients_.string(), before.size()}};
  contents.AddChanges(0, 0, before, ClientBytes("Bo", "B"));
  ASSERT_TRUE(BeginJournal(Journal(), contents, 0600).IsOk());
  WriteFile(clients_, ClientBytes("Bo", "B"));
  const std::filesystem::path moved = dir_ / "moved";
  std::filesystem::create_directory(moved);
  std::filesystem::rename(clients_, moved / "clients.db");
  std::filesystem::rename(Journal(), moved / "clients.db.journal");

  const JournalRecovery recovery = RollBackJournal((moved / "clients.db.journal").string());
  EXPECT_TRUE(recovery.status.IsOk()) << recovery.status.reason;
  EXPECT_EQ(ReadFile(moved / "clients.db"), before);
  EXPECT_FALSE(JournalPending((moved / "clients.db.journal").string()));
}

// The journal's file is kept and written over: a short journal over the
// leftovers of a longer one reads as itself.
TEST_F(JournalTest, AJournalWrittenOverALongerOneReadsAsItself) {
  const Bytes before = Join({ClientBytes("Ann", "A"), ClientBytes("Bo", "B")});
  WriteFile(clients_, before);
  JournalContents longer;
  longer.files = {{clients_.string(), before.size()}};
  longer.AddChanges(0, 0, before, Bytes(before.size(), 'x'));
  ASSERT_TRUE(BeginJournal(Journal(), longer, 0600).IsOk());
  ASSERT_TRUE(EndJournal(Journal()).IsOk());
  EXPECT_FALSE(JournalPending(Journal()));
  const auto spentSize = std::filesystem::file_size(Journal());

  JournalContents shorter;
  shorter.files = {{clients_.string(), before.size()}};
  Bytes renamed = before;
  renamed[0] = 'E';
  shorter.AddChanges(0, 0, before, renamed);
  ASSERT_TRUE(BeginJournal(Journal(), shorter, 0600).IsOk());
  EXPECT_EQ(std::filesystem::file_size(Journal()), spentSize);
  WriteFile(clients_, renamed);
  const JournalRecovery recovery = RollBackJournal(Journal());
  EXPECT_EQ(recovery.found, JournalRecovery::Found::Unfinished);
  EXPECT_TRUE(recovery.status.IsOk());
  EXPECT_EQ(ReadFile(clients_), before);
}

TEST_F(JournalTest, ATornJournalIsSetAsideAndTouchesNothing) {
  const Bytes now = ClientBytes("Bo", "B");
  WriteFile(clients_, now);
  JournalContents contents;
  contents.files = {{clients_.string(), 0}};
  const Bytes whole = EncodeJournal(contents, Journal());
  WriteFile(Journal(), Bytes(whole.begin(), whole.end() - 1));
  const JournalRecovery recovery = RollBackJournal(Journal());
  EXPECT_EQ(recovery.found, JournalRecovery::Found::Torn);
  EXPECT_TRUE(recovery.status.IsOk());
  EXPECT_EQ(ReadFile(clients_), now);  // not cut to the length the torn journal held
  EXPECT_FALSE(JournalPending(Journal()));
}

// What cannot be undone stays, and says why: a journal of another version,
// a file it names that is gone.
TEST_F(JournalTest, WhatCannotBeUndoneStaysAndSaysWhy) {
  JournalContents contents;
  contents.files = {{(dir_ / "gone.db").string(), 5}};
  Bytes bytes = EncodeJournal(contents, Journal());
  WriteFile(Journal(), bytes);
  JournalRecovery recovery = RollBackJournal(Journal());
  EXPECT_EQ(recovery.status.file, (dir_ / "gone.db").string());
  EXPECT_EQ(recovery.status.reason, "No such file or directory");
  EXPECT_TRUE(JournalPending(Journal()));

  bytes[8] = 9;
  const Bytes sum = Le32(Crc32(std::span(bytes).first(bytes.size() - 4)));
  std::copy(sum.begin(), sum.end(), bytes.end() - 4);
  WriteFile(Journal(), bytes);
  recovery = RollBackJournal(Journal());
  EXPECT_EQ(recovery.status.file, Journal());
  EXPECT_EQ(recovery.status.reason, "It is not a journal that this version of Quorvane can undo");
  EXPECT_TRUE(JournalPending(Journal()));
  std::filesystem::remove(Journal());
}

// A journal that is there when a change begins was left by one whose undo
// failed: it is rolled back then, and the new change, planned on what that
// one left, is refused.
TEST_F(JournalTest, AChangeFindingAJournalUndoesItAndIsNotWritten) {
  const Bytes before = ClientBytes("Ann", "A");
  WriteFile(clients_, before);
  JournalContents contents;
  contents.files = {{clients_.string(), before.size()}};
  contents.AddChanges(0, 0, before, ClientBytes("Bo", "B"));
  ASSERT_TRUE(BeginJournal(Journal(), contents, 0600).IsOk());
  WriteFile(clients_, ClientBytes("Bo", "B"));

  const Status status = WriteClient(books_, 0, RecordOf<ClientRecord>(ClientBytes("Cy", "C")));
  EXPECT_EQ(status.code, StatusCode::IoError);
  EXPECT_EQ(status.file, clients_.string());
  EXPECT_EQ(status.reason,
            "An earlier change that did not finish has just been undone, and this one was not written; try it "
            "again (writing the journal " + Journal() + ")");
  EXPECT_EQ(ReadFile(clients_), before);
  EXPECT_FALSE(JournalPending(Journal()));
}

}  // namespace
