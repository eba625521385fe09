// The check of the data files as a whole, and the repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "store/charges.h"
#include "store/integrity.h"
#include "tests/store/store_fixture.h"

namespace {

using namespace store_test;
using store::FindingKind;

// Damages a small known set of data files, then holds the integrity check to its exact findings
// and the repair to the exact records it changes. Each test starts from Sound(), which rewrites
// the four files, and then appends records or removes a file, so the place of an added record is
// known in advance. Reports number records from 1, while the files and these fixtures count from
// 0: the invoice at index 3 is reported as invoice 4.
class Integrity : public StoreTest {
 protected:
  // Two live clients, one deleted; invoices 0 and 1 of clients 0 and 1,
  // numbered 1 and 2, invoice 2 deleted; every live invoice's lines numbered
  // 0, 1, 2 ...
  void Sound() {
    WriteFile(clients_, Join({ClientBytes("Ann", "A"), ClientBytes("Bo", "B"), ClientBytes("~", "~")}));
    // Deleted invoice 2 carries the same number as live invoice 1, so a check that counted deleted
    // invoices would report a shared number here.
    WriteFile(invoices_, Join({InvoiceBytes(0, "1"), InvoiceBytes(1, "2"), InvoiceBytes(-1, "2")}));
    // Invoice 0's lines are charges 0 and 2, with invoice 1's line between them: Positions count
    // within one invoice, not along the file.
    WriteFile(charges_, Join({ChargeBytes(0, 0, "a"), ChargeBytes(1, 0, "b"), ChargeBytes(0, 1, "c"),
                              ChargeBytes(-1, 0, "gone")}));
    WriteFile(standardCharges_, ChargeBytes(-2, 0, "std"));
  }
  std::vector<FindingKind> Kinds() {
    std::vector<FindingKind> kinds;
    for (const store::Finding& f : store::CheckDataFiles(books_).findings) kinds.push_back(f.kind);
    return kinds;
  }
  static void Append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
  // Adds the bytes as they are, without padding them to a whole record, which lets a case leave a
  // cut-short record at the end.
  void Append(const std::filesystem::path& path, const Bytes& more) {
    Bytes bytes = ReadFile(path);
    bytes.insert(bytes.end(), more.begin(), more.end());
    WriteFile(path, bytes);
  }
};

TEST_F(Integrity, ASoundSetHasNoFindingsAndItsCounts) {
  Sound();
  const store::IntegrityReport report = store::CheckDataFiles(books_);
  EXPECT_TRUE(report.Readable());
  EXPECT_TRUE(report.findings.empty());
  // The files come in the order clients, invoices, charges, standard charges, and the indexes
  // below rely on it. A deleted record still counts in records.
  ASSERT_EQ(report.files.size(), 4u);
  EXPECT_EQ(report.files[0].records, 3);
  EXPECT_EQ(report.files[0].live, 2);
  EXPECT_EQ(report.files[1].deleted, 1);
  EXPECT_EQ(report.files[2].live, 3);
  EXPECT_EQ(report.files[3].records, 1);
}

TEST_F(Integrity, EachKindOfDamageIsFound) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    FindingKind kind;
    std::string text;
  };
  // Each damage must cause one finding and no more, so the added records are otherwise sound: the
  // orphan invoices carry the unused number 3, and the NaN charge takes Position 1, next after its
  // invoice's only line. Positions are printed as stored, from 0: invoice 0 has lines at 0 and 1,
  // so a line at 3 leaves 2 missing.
  const std::vector<Case> cases{
      {"a cut-short record", [this] { Append(invoices_, Bytes(10, 7)); }, FindingKind::IncompleteTail,
       "10 bytes after the last whole record."},
      {"an invoice of a deleted client",
       [this] { Append(invoices_, InvoiceBytes(2, "3")); }, FindingKind::InvoiceOfDeletedClient,
       "invoice 4 belongs to client 3, which is deleted."},
      {"an invoice beyond the client file", [this] { Append(invoices_, InvoiceBytes(9, "3")); },
       FindingKind::InvoiceBeyondClients, "invoice 4 belongs to client 10, which the client file does not hold."},
      {"a charge of a deleted invoice", [this] { Append(charges_, ChargeBytes(2, 0)); },
       FindingKind::ChargeOfDeletedInvoice, "charge 5 belongs to invoice 3, which is deleted."},
      {"a charge beyond the invoice file", [this] { Append(charges_, ChargeBytes(7, 0)); },
       FindingKind::ChargeOfMissingInvoice, "charge 5 belongs to invoice 8, which the invoice file does not hold."},
      {"a gap in the line order", [this] { Append(charges_, ChargeBytes(0, 3)); },
       FindingKind::PositionGap, "invoice 1: no line at Position 2, so charge 5 is never shown."},
      {"a gap, and a line before Position 0",
       [this] { Append(charges_, Join({ChargeBytes(0, 3), ChargeBytes(0, -1)})); }, FindingKind::PositionGap,
       "invoice 1: no line at Position 2, so charges 5, 6 are never shown."},
      {"two lines at one Position", [this] { Append(charges_, ChargeBytes(1, 0)); },
       FindingKind::PositionDuplicate, "invoice 2: charge 5 has the Position 0 of an earlier charge and is never shown."},
      {"two live invoices with one number, blanks at the end not counting",
       [this] { Append(invoices_, InvoiceBytes(0, "2  ")); }, FindingKind::NumberShared,
       "invoices 2, 4 share the number 2."},
      {"a client marked in one field only", [this] { Append(clients_, ClientBytes("~Cy", "C")); },
       FindingKind::HalfDeletedClient, "client 4 is marked deleted in only one of Name and Company."},
      {"a charge whose amount is NaN", [this] { Append(charges_, ChargeBytes(1, 1, "n", NAN)); },
       FindingKind::AmountNotANumber, "charge 5 has an amount that is not a number; it is shown and counted as 0.00."},
      {"a standard charge whose amount is infinite",
       [this] { Append(standardCharges_, ChargeBytes(-2, 0, "i", -INFINITY)); }, FindingKind::AmountNotANumber,
       "standard charge 2 has an amount that is not a number; it is shown and counted as 0.00."},
      {"whole records past the 32767th", [this] {
         // One standard charge is there already, so kMaxRecords + 2 more make three past the
         // limit. They are gathered in memory first, because the path overload reads and rewrites
         // the whole file on each call.
         Bytes more;
         for (int i = 0; i < store::kMaxRecords + 2; ++i) Append(more, ChargeBytes(-2, 0, "std"));
         Append(standardCharges_, more);
       },
       FindingKind::RecordsPastEnd, "3 records past the 32767th, which no list can show."},
  };
  for (const Case& c : cases) {
    // Rewriting the files drops the previous case's damage; without it the findings would add up
    // from case to case.
    Sound();
    c.damage();
    const std::vector<store::Finding> findings = store::CheckDataFiles(books_).findings;
    ASSERT_EQ(findings.size(), 1u) << c.what;
    EXPECT_EQ(findings[0].kind, c.kind) << c.what;
    EXPECT_EQ(findings[0].text, c.text) << c.what;
  }
}

// Each number shared is one finding, listing its invoices in file order;
// the findings come in the order of their first invoices. Deleted invoices
// and blank numbers share nothing, and a repair changes no number.
TEST_F(Integrity, SharedNumbersAreListedEachOnceAndARepairLeavesThem) {
  Sound();
  // These are invoices 4 to 11 in the report. Number 1 is held by 1, 5 and 11, across both clients
  // and with the blank at the end ignored; 9 has it too but is deleted. B7 is held by 4 and 8 but
  // not by 10, where the case differs; 6 and 7 are blank.
  Append(invoices_, Join({InvoiceBytes(0, "B7"), InvoiceBytes(1, "1"), InvoiceBytes(0, ""), InvoiceBytes(1, "  "),
                          InvoiceBytes(0, "B7"), InvoiceBytes(-1, "1"), InvoiceBytes(1, "b7"), InvoiceBytes(0, "1 ")}));
  std::vector<std::string> texts;
  for (const store::Finding& f : store::CheckDataFiles(books_).findings) {
    EXPECT_EQ(f.kind, FindingKind::NumberShared);
    EXPECT_EQ(f.file, invoices_.string());
    texts.push_back(f.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"invoices 1, 5, 11 share the number 1.",
                                             "invoices 4, 8 share the number B7."}));
  const Bytes invoices = ReadFile(invoices_);
  ASSERT_TRUE(store::RepairDataFiles(books_).status.IsOk());
  EXPECT_EQ(ReadFile(invoices_), invoices);
  // A repair that returns Ok can still leave findings: both shared numbers are reported again.
  EXPECT_EQ(Kinds(), (std::vector<FindingKind>{FindingKind::NumberShared, FindingKind::NumberShared}));
}

TEST_F(Integrity, AFileThatCannotBeReadIsSaid) {
  Sound();
  std::filesystem::remove(charges_);
  const store::IntegrityReport report = store::CheckDataFiles(books_);
  // One missing file makes the whole report unreadable; the entry at index 2, the charge file,
  // tells which.
  EXPECT_FALSE(report.Readable());
  EXPECT_FALSE(report.files[2].readable);
}

TEST_F(Integrity, RepairLeavesASoundSetWithEveryLiveInvoiceAndAllItsLinesInOrder) {
  Sound();
  Append(invoices_, InvoiceBytes(2, "3"));  // invoice 3, of the deleted client
  Append(charges_, Join({ChargeBytes(3, 0, "of the orphan"),   // 4: goes with its invoice
                         ChargeBytes(2, 0, "of deleted"),      // 5: orphan charge
                         ChargeBytes(0, 5, "after a gap"),     // 6: invoice 0's third line
                         ChargeBytes(1, 0, "twin"),            // 7: invoice 1's second line
                         ChargeBytes(1, -3, "negative")}));    // 8: invoice 1's third line
  const store::RepairSummary done = store::RepairDataFiles(books_);
  ASSERT_TRUE(done.status.IsOk()) << store::StatusMessage(done.status);
  EXPECT_EQ(done.invoicesDeleted, 1);
  // Charges 4 and 5 are the two; charge 3 was marked deleted from the start and is not counted.
  EXPECT_EQ(done.chargesDeleted, 2);
  // Counts invoices, not lines: invoice 0 has one line moved (Position 5 to 2), invoice 1 has two
  // (0 to 1 and -3 to 2).
  EXPECT_EQ(done.invoicesRenumbered, 2);
  EXPECT_EQ(Kinds(), std::vector<FindingKind>{});
  auto descriptions = [this](std::int16_t invoice) {
    std::vector<std::string> out;
    for (const store::ChargeRecord& c : store::InvoiceCharges(books_, invoice))
      out.push_back(std::string(store::TextOf(c.Description)));
    return out;
  };
  EXPECT_EQ(descriptions(0), (std::vector<std::string>{"a", "c", "after a gap"}));
  // Sorting by the stored Position alone would put "negative" (-3) first; it is expected after the
  // lines stored at 0.
  EXPECT_EQ(descriptions(1), (std::vector<std::string>{"b", "twin", "negative"}));
  const Bytes charges = ReadFile(charges_);
  // A deleted record starts with -1 as a little-endian 16-bit number, so its first byte is 0xFF.
  for (std::size_t i : {4u, 5u}) EXPECT_EQ(RecordAt(charges, store::ChargeRecord::kSize, i)[0], 0xFF) << i;
  EXPECT_EQ(RecordAt(ReadFile(invoices_), store::InvoiceRecord::kSize, 3)[0], 0xFF);
  // The other bytes of a renumbered charge stay as they were.
  Bytes renumbered = RecordAt(charges, store::ChargeRecord::kSize, 6);
  Bytes expected = ChargeBytes(0, 2, "after a gap");
  EXPECT_EQ(renumbered, expected);
}

}  // namespace
