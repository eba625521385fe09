// How changes reach the disk, seen through the system calls themselves: this
// test binary is linked with --wrap for pwrite, fdatasync, ftruncate and
// unlink, so that it can count them, cut writes short, make any one of them
// fail, or kill the process at any one of them.
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "store/charges.h"
#include "store/client_additions.h"
#include "store/clients.h"
#include "store/integrity.h"
#include "store/invoice_copy.h"
#include "store/invoices.h"
#include "store/journal.h"
#include "store_fixture.h"

extern "C" ssize_t __real_pwrite(int fd, const void* data, size_t size, off_t offset);
extern "C" int __real_fdatasync(int fd);
extern "C" int __real_ftruncate(int fd, off_t length);
extern "C" int __real_unlink(const char* path);

namespace {

enum class Call { Write, Flush, Cut, Remove };  // pwrite, fdatasync, ftruncate, unlink

struct SeenCall {
  Call call;
  std::string file;  // the file's name, without its folder
  std::size_t size = 0;
  off_t offset = 0;
};

// What the wrapped calls do; reset for every test.
struct Seam {
  std::vector<SeenCall> calls;
  std::size_t mostPerWrite = 0;  // 0: no limit
  int failCall = -1;             // 0-based, among all calls
  int failCount = 1;             // calls from failCall on that fail
  int failError = EIO;
  int killAtCall = -1;  // the process ends by SIGKILL as this call begins
} seam;

std::string NameOf(int fd) {
  char link[PATH_MAX] = {};
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  return n > 0 ? std::filesystem::path(std::string(link, static_cast<std::size_t>(n))).filename().string() : "?";
}

// Notes the call; true when it is to fail (errno set).
bool Note(Call call, std::string file, std::size_t size = 0, off_t offset = 0) {
  const int number = static_cast<int>(seam.calls.size());
  if (number == seam.killAtCall) ::raise(SIGKILL);
  seam.calls.push_back({call, std::move(file), size, offset});
  if (seam.failCall < 0 || number < seam.failCall || number >= seam.failCall + seam.failCount) return false;
  errno = seam.failError;
  return true;
}

}  // namespace

extern "C" ssize_t __wrap_pwrite(int fd, const void* data, size_t size, off_t offset) {
  if (Note(Call::Write, NameOf(fd), size, offset)) return -1;
  if (seam.mostPerWrite != 0) size = std::min(size, seam.mostPerWrite);
  return __real_pwrite(fd, data, size, offset);
}

extern "C" int __wrap_fdatasync(int fd) {
  if (Note(Call::Flush, NameOf(fd))) return -1;
  return __real_fdatasync(fd);
}

extern "C" int __wrap_ftruncate(int fd, off_t length) {
  if (Note(Call::Cut, NameOf(fd), 0, length)) return -1;
  return __real_ftruncate(fd, length);
}

extern "C" int __wrap_unlink(const char* path) {
  if (Note(Call::Remove, std::filesystem::path(path).filename().string())) return -1;
  return __real_unlink(path);
}

namespace {

using namespace store;
using namespace store_test;

constexpr const char* kJournal = "clients.db.journal";

class WriteCalls : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    seam = Seam{};
  }
  // The calls of one kind, in order.
  static std::vector<SeenCall> Of(Call call) {
    std::vector<SeenCall> of;
    for (const SeenCall& c : seam.calls)
      if (c.call == call) of.push_back(c);
    return of;
  }
  // The data files' writes, (file, size, offset), leaving out the journal's.
  static std::vector<std::tuple<std::string, std::size_t, off_t>> DataWrites() {
    std::vector<std::tuple<std::string, std::size_t, off_t>> writes;
    for (const SeenCall& c : Of(Call::Write))
      if (c.file != kJournal) writes.emplace_back(c.file, c.size, c.offset);
    return writes;
  }
  static std::vector<std::string> Flushed() {
    std::vector<std::string> files;
    for (const SeenCall& c : Of(Call::Flush)) files.push_back(c.file);
    return files;
  }
  const ClientRecord client_ = RecordOf<ClientRecord>(ClientBytes("Jo", "Acme"));
};

using Writes = std::vector<std::tuple<std::string, std::size_t, off_t>>;
using Names = std::vector<std::string>;

// The journal first, whole in one write and flushed; then the record in one
// write of its whole image, flushed; then the journal is spent.
TEST_F(WriteCalls, ARecordIsItsJournalThenOneWriteOfItsWholeImage) {
  WriteFile(clients_, Repeat(ClientBytes("A", "a"), 3));
  ASSERT_TRUE(WriteClient(books_, 2, client_).IsOk());
  ASSERT_EQ(seam.calls.size(), 5u);
  EXPECT_EQ(seam.calls[0].call, Call::Write);
  EXPECT_EQ(seam.calls[0].file, kJournal);
  EXPECT_EQ(seam.calls[0].offset, 0);
  EXPECT_EQ(seam.calls[1].call, Call::Flush);
  EXPECT_EQ(seam.calls[1].file, kJournal);
  EXPECT_EQ(DataWrites(), (Writes{{"clients.db", ClientRecord::kSize, 2 * 2300}}));
  EXPECT_EQ(seam.calls[3].call, Call::Flush);
  EXPECT_EQ(seam.calls[3].file, "clients.db");
  // Spent: its mark overwritten, the file kept for the next change.
  EXPECT_EQ(seam.calls[4].call, Call::Write);
  EXPECT_EQ(seam.calls[4].file, kJournal);
  EXPECT_EQ(seam.calls[4].size, 8u);
  EXPECT_EQ(seam.calls[4].offset, 0);
  // Of the record only the bytes that change are kept: Name and Company,
  // and the leftovers after them, differ; the fields the fixture fills alike
  // do not.
  EXPECT_LT(seam.calls[0].size, 200u);
}

TEST_F(WriteCalls, ShortWritesAreCarriedOn) {
  seam.mostPerWrite = 100;
  ASSERT_TRUE(WriteClient(books_, 0, client_).IsOk());
  EXPECT_EQ(DataWrites().size(), 23u);
  EXPECT_EQ(Flushed(), (Names{kJournal, "clients.db"}));
  EXPECT_EQ(ReadFile(clients_), ClientBytes("Jo", "Acme"));
}

TEST_F(WriteCalls, AChangeThatAltersNoByteWritesNothing) {
  WriteFile(clients_, ClientBytes("Jo", "Acme"));
  ASSERT_TRUE(WriteClient(books_, 0, client_).IsOk());
  EXPECT_TRUE(seam.calls.empty());
}

TEST_F(WriteCalls, ReadingWritesNothing) {
  WriteFile(clients_, ClientBytes("A", "a"));
  WriteFile(invoices_, InvoiceBytes(0));
  WriteFile(charges_, ChargeBytes(0, 0));
  ClientRecord client;
  ReadClient(books_, 0, client);
  ASSERT_TRUE(PrepareNewClient(books_, client).IsOk());
  ClientListLines(books_);
  LiveInvoices(books_);
  InvoiceCharges(books_, 0);
  const std::int16_t all[] = {0};
  InvoiceTotals(books_, all);
  EXPECT_TRUE(CloseChargeGap(books_, 3, 0).IsOk());  // nothing behind Position 3
  EXPECT_TRUE(seam.calls.empty());
}

// Client 0 with invoices 0 and 2; invoice 0 has 3 lines, invoice 2 one.
class CascadeCalls : public WriteCalls {
 protected:
  void SetUp() override {
    WriteCalls::SetUp();
    clientsBefore_ = Join({ClientBytes("A", "a"), ClientBytes("B", "b")});
    invoicesBefore_ = Join({InvoiceBytes(0), InvoiceBytes(1), InvoiceBytes(0)});
    chargesBefore_ = Join({ChargeBytes(0, 0), ChargeBytes(1, 0), ChargeBytes(0, 1),
                            ChargeBytes(2, 0), ChargeBytes(0, 2)});
    WriteFile(clients_, clientsBefore_);
    WriteFile(invoices_, invoicesBefore_);
    WriteFile(charges_, chargesBefore_);
  }
  bool AllAsBefore() {
    return ReadFile(clients_) == clientsBefore_ && ReadFile(invoices_) == invoicesBefore_ &&
           ReadFile(charges_) == chargesBefore_;
  }
  Bytes clientsBefore_, invoicesBefore_, chargesBefore_;
};

TEST_F(CascadeCalls, EachFileIsFlushedOnceWhateverIsDeleted) {
  ASSERT_TRUE(DeleteClient(books_, 0).IsOk());
  // The journal, then each of the three files, once each; and one write for
  // each: the changed records of a file that lie less than a page apart go
  // out in one write with the records between them as they were (invoice 1,
  // line 1).
  EXPECT_EQ(Flushed(), (Names{kJournal, "clients.db", "invoices.db", "charges.db"}));
  EXPECT_EQ(DataWrites(), (Writes{{"clients.db", ClientRecord::kSize, 0},
                                  {"invoices.db", 3 * InvoiceRecord::kSize, 0},
                                  {"charges.db", 5 * ChargeRecord::kSize, 0}}));
  // The journal holds the marks alone: the records between and the bytes a
  // delete leaves are not in it.
  const std::vector<SeenCall> writes = Of(Call::Write);
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.front().file, kJournal);
  EXPECT_LT(writes.front().size, 400u);
  Bytes invoices = invoicesBefore_;
  invoices[0] = invoices[1] = invoices[2 * InvoiceRecord::kSize] = invoices[2 * InvoiceRecord::kSize + 1] = 0xFF;
  EXPECT_EQ(ReadFile(invoices_), invoices);
}

// Deleting invoice 0, whose two lines stand `apart` records from each other
// among lines of invoice 1: closer than a page (4096 bytes between them),
// one write from the first to the second; farther, a write for each.
TEST_F(WriteCalls, LinesAPageApartAreWrittenApart) {
  struct Case {
    int apart;
    Writes lines;
  } cases[] = {
      {1, {{"charges.db", 2 * ChargeRecord::kSize, 0}}},
      {15, {{"charges.db", 16 * ChargeRecord::kSize, 0}}},  // 14 lines, 3794 bytes, between
      {16, {{"charges.db", 17 * ChargeRecord::kSize, 0}}},  // 4065 bytes
      {17, {{"charges.db", ChargeRecord::kSize, 0}, {"charges.db", ChargeRecord::kSize, 17 * ChargeRecord::kSize}}},
      {40, {{"charges.db", ChargeRecord::kSize, 0}, {"charges.db", ChargeRecord::kSize, 40 * ChargeRecord::kSize}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apart);
    WriteFile(invoices_, Join({InvoiceBytes(0), InvoiceBytes(0)}));
    Bytes charges = Repeat(ChargeBytes(1, 0), c.apart + 2);
    const Bytes first = ChargeBytes(0, 0);
    const Bytes second = ChargeBytes(0, 1);
    std::copy(first.begin(), first.end(), charges.begin());
    std::copy(second.begin(), second.end(), charges.begin() + c.apart * ChargeRecord::kSize);
    WriteFile(charges_, charges);
    seam = Seam{};

    ASSERT_TRUE(DeleteInvoice(books_, 0).IsOk());
    Writes expected{{"invoices.db", InvoiceRecord::kSize, 0}};  // the invoice, then the lines
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(DataWrites(), expected);
    // Both lines deleted, the second with the Position it had then (0).
    Bytes after = charges;
    for (const std::size_t at : {std::size_t{0}, c.apart * ChargeRecord::kSize}) {
      after[at] = after[at + 1] = 0xFF;
      after[at + 2] = after[at + 3] = 0;
    }
    EXPECT_EQ(ReadFile(charges_), after);
    EXPECT_EQ(Flushed(), (Names{kJournal, "invoices.db", "charges.db"}));
  }
}

// Deleting a line: the deleted charge goes out first, with the lines right
// behind it in the same write; only then the lines that move up elsewhere,
// those before it in the file included.
TEST_F(WriteCalls, ADeletedLineGoesOutBeforeAnyLineMovesUp) {
  // Invoice 0's lines: Position 1 at slot 0, 0 at slot 1, 2 at slot 2, 3 at
  // slot 40; invoice 1's lines fill the other slots.
  Bytes charges = Repeat(ChargeBytes(1, 0), 41);
  const std::pair<std::size_t, Bytes> lines[] = {
      {0, ChargeBytes(0, 1)}, {1, ChargeBytes(0, 0)}, {2, ChargeBytes(0, 2)}, {40, ChargeBytes(0, 3)}};
  for (const auto& [slot, bytes] : lines) {
    std::copy(bytes.begin(), bytes.end(), charges.begin() + static_cast<std::ptrdiff_t>(slot * ChargeRecord::kSize));
  }
  WriteFile(charges_, charges);

  ASSERT_TRUE(DeleteCharge(books_, 1, 0).IsOk());
  EXPECT_EQ(DataWrites(), (Writes{{"charges.db", 2 * ChargeRecord::kSize, 1 * ChargeRecord::kSize},
                                  {"charges.db", ChargeRecord::kSize, 0},
                                  {"charges.db", ChargeRecord::kSize, 40 * ChargeRecord::kSize}}));
  EXPECT_EQ(Flushed(), (Names{kJournal, "charges.db"}));
  std::vector<std::int16_t> inLineOrder;  // charge indexes
  for (const ChargeRecord& line : InvoiceCharges(books_, 0)) inLineOrder.push_back(line.Index);
  EXPECT_EQ(inLineOrder, (std::vector<std::int16_t>{0, 2, 40}));
}

// A write or a flush of a data file that fails, whichever it is: every
// file is put back as it was, the failure names its file, and no journal
// stays.
TEST_F(CascadeCalls, AFailedWriteOrFlushLeavesEveryFileAsItWas) {
  struct Case {
    const char* what;
    int call;  // see the order in EachFileIsFlushedOnceWhateverIsDeleted
    int error;
    std::string file;
  } cases[] = {
      {"the client's write", 2, ENOSPC, clients_.string()},
      {"the client's flush", 3, EIO, clients_.string()},
      {"the invoices' write", 4, ENOSPC, invoices_.string()},
      {"the lines' write", 6, ENOSPC, charges_.string()},
      {"the lines' flush", 7, EIO, charges_.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(clients_, clientsBefore_);
    WriteFile(invoices_, invoicesBefore_);
    WriteFile(charges_, chargesBefore_);
    seam = Seam{};
    seam.failCall = c.call;
    seam.failError = c.error;
    const Status status = DeleteClient(books_, 0);
    EXPECT_EQ(status.code, StatusCode::IoError);
    EXPECT_EQ(status.file, c.file);
    EXPECT_EQ(status.reason, std::strerror(c.error));
    EXPECT_TRUE(AllAsBefore());
    EXPECT_FALSE(JournalPending(books_.journalFile));
  }
}

TEST_F(CascadeCalls, AJournalThatCannotBeWrittenChangesNothing) {
  for (const int call : {0, 1}) {  // its write, its flush
    SCOPED_TRACE(call);
    seam = Seam{};
    seam.failCall = call;
    seam.failError = ENOSPC;
    const Status status = DeleteClient(books_, 0);
    EXPECT_EQ(status.file, clients_.string());
    EXPECT_EQ(status.reason, "No space left on device (writing the journal " + books_.journalFile + ")");
    EXPECT_TRUE(AllAsBefore());
    EXPECT_FALSE(JournalPending(books_.journalFile));
    EXPECT_EQ(DataWrites(), Writes{});
  }
}

// An undo that fails too leaves the journal, which the next opening of the
// books rolls back; the failure says so.
TEST_F(CascadeCalls, AnUndoThatFailsLeavesTheJournalForTheNextOpening) {
  seam.failCall = 4;  // the invoices' write, then the undo's first write (the client's old bytes)
  seam.failCount = 2;
  seam.failError = ENOSPC;
  const Status status = DeleteClient(books_, 0);
  EXPECT_EQ(status.file, invoices_.string());
  EXPECT_EQ(status.reason, "No space left on device. What was written stays in the journal " + books_.journalFile +
                               " and is undone when Quorvane next opens these data files");
  ASSERT_TRUE(JournalPending(books_.journalFile));
  EXPECT_NE(ReadFile(clients_), clientsBefore_);  // the client's mark could not be taken back

  const JournalRecovery recovery = RollBackJournal(books_.journalFile);
  EXPECT_EQ(recovery.found, JournalRecovery::Found::Unfinished);
  EXPECT_TRUE(recovery.status.IsOk());
  EXPECT_TRUE(AllAsBefore());
}

// Which calls a change makes, for the kill and fault tables below.
struct Change {
  const char* what;
  std::function<void(const Books&)> setUp;
  std::function<Status(const Books&)> run;
};

ClientRecord NewClient(const char* name) {
  ClientRecord c;
  SetText(c.Name, name);
  SetText(c.Company, "New Co");
  return c;
}

const Change kChanges[] = {
    {"a client rewritten",
     [](const Books& b) { WriteFile(b.clientFile, Repeat(ClientBytes("A", "a"), 3)); },
     [](const Books& b) { return WriteClient(b, 1, RecordOf<ClientRecord>(ClientBytes("Jo", "Acme"))); }},
    {"a client added over an incomplete record",
     [](const Books& b) { WriteFile(b.clientFile, Join({ClientBytes("A", "a"), Bytes(700, 'x')})); },
     [](const Books& b) { return WriteClient(b, 1, RecordOf<ClientRecord>(ClientBytes("Jo", "Acme"))); }},
    {"a client deleted with its invoices and their lines",
     [](const Books& b) {
       WriteFile(b.clientFile, Join({ClientBytes("A", "a"), ClientBytes("B", "b")}));
       WriteFile(b.invoiceFile, Join({InvoiceBytes(0), InvoiceBytes(1), InvoiceBytes(0)}));
       WriteFile(b.chargeFile, Join({ChargeBytes(0, 0), ChargeBytes(1, 0), ChargeBytes(0, 1), ChargeBytes(2, 0)}));
     },
     [](const Books& b) { return DeleteClient(b, 0); }},
    {"a line deleted, its gap closed",
     [](const Books& b) {
       WriteFile(b.chargeFile, Join({ChargeBytes(0, 1), ChargeBytes(0, 0), ChargeBytes(0, 2), ChargeBytes(1, 0)}));
     },
     [](const Books& b) { return DeleteCharge(b, 1, 0); }},
    {"two lines swapped",
     [](const Books& b) { WriteFile(b.chargeFile, Join({ChargeBytes(0, 0), ChargeBytes(0, 1)})); },
     [](const Books& b) { return SwapChargePositions(b, 0, 1); }},
    {"invoices purged",
     [](const Books& b) {
       WriteFile(b.clientFile, ClientBytes("A", "a"));
       WriteFile(b.invoiceFile, Join({InvoiceBytes(0), InvoiceBytes(0), InvoiceBytes(0)}));
       WriteFile(b.chargeFile, Join({ChargeBytes(0, 0), ChargeBytes(2, 0), ChargeBytes(1, 0), ChargeBytes(2, 1)}));
     },
     [](const Books& b) {
       const std::int16_t purged[] = {0, 2};
       return DeleteInvoices(b, purged);
     }},
    {"a repair",
     [](const Books& b) {
       WriteFile(b.clientFile, Join({ClientBytes("A", "a"), ClientBytes("~", "~")}));
       WriteFile(b.invoiceFile, Join({InvoiceBytes(0), InvoiceBytes(1)}));
       WriteFile(b.chargeFile, Join({ChargeBytes(0, 2), ChargeBytes(1, 0), ChargeBytes(0, 0), ChargeBytes(7, 0)}));
     },
     [](const Books& b) { return RepairDataFiles(b).status; }},
    {"clients imported",
     [](const Books& b) {
       WriteFile(b.clientFile, Join({ClientBytes("A", "a"), ClientBytes("~", "~")}));
       WriteFile(b.invoiceFile, Join({InvoiceBytes(1), InvoiceBytes(0)}));
       WriteFile(b.chargeFile, Join({ChargeBytes(0, 0), ChargeBytes(1, 0)}));
     },
     [](const Books& b) {
       const ClientRecord clients[] = {NewClient("N1"), NewClient("N2"), NewClient("N3")};
       ClientAdditions plan = PlanClientAdditions(b, clients);
       return plan.status.IsOk() ? plan.changes.Apply(b) : plan.status;
     }},
    {"an invoice billed again, its lines in a freed slot and at the end",
     [](const Books& b) {
       WriteFile(b.invoiceFile, Join({InvoiceBytes(0, "1"), InvoiceBytes(-1, "2")}));
       WriteFile(b.chargeFile, Join({ChargeBytes(0, 1), ChargeBytes(1, 0), ChargeBytes(0, 0), ChargeBytes(0, 2)}));
     },
     [](const Books& b) {
       InvoiceCopy plan = PlanInvoiceCopy(b, 0, "01/05/27");
       return plan.status.IsOk() ? plan.changes.Apply(b) : plan.status;
     }},
};

using Files = std::vector<Bytes>;

class EveryCall : public WriteCalls {
 protected:
  Files Now() {
    return {ReadFile(clients_), ReadFile(invoices_), ReadFile(charges_), ReadFile(standardCharges_)};
  }
  // The files before and after the change, and how many calls it makes.
  void Measure(const Change& change, Files& before, Files& after, int& calls) {
    for (const auto& file : {clients_, invoices_, charges_, standardCharges_}) WriteFile(file, {});
    change.setUp(books_);
    before = Now();
    seam = Seam{};
    ASSERT_TRUE(change.run(books_).IsOk());
    calls = static_cast<int>(seam.calls.size());
    after = Now();
    ASSERT_NE(before, after);
    ASSERT_GE(calls, 4);  // journal written and flushed, data written and flushed, journal spent
  }
};

// Killed as it makes each of its calls in turn, every change leaves its
// journal, or none; rolling it back, as the next opening of the books does,
// gives every file byte for byte as it was. (Not killed, it leaves them as
// after: Measure.)
TEST_F(EveryCall, AKillAtAnyCallLeavesTheFilesAsBeforeOnceRolledBack) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    Files before, after;
    int calls = 0;
    Measure(change, before, after, calls);
    for (int kill = 0; kill < calls; ++kill) {
      SCOPED_TRACE(kill);
      for (const auto& file : {clients_, invoices_, charges_, standardCharges_}) WriteFile(file, {});
      change.setUp(books_);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        seam = Seam{};
        seam.killAtCall = kill;
        const Status status = change.run(books_);
        ::_exit(status.IsOk() ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      const JournalRecovery recovery = RollBackJournal(books_.journalFile);
      EXPECT_TRUE(recovery.status.IsOk()) << recovery.status.reason;
      // The journal goes with the last call: until then the change is
      // not made, and its roll-back gives the files as they were.
      EXPECT_TRUE(Now() == before);
      EXPECT_FALSE(JournalPending(books_.journalFile));
    }
  }
}

// The same changes with each of their calls failing in turn, as a full disk
// or an I/O error fails it: the change reports the failure and leaves every
// file as it was, and no journal. A journal that cannot be removed is
// failure too: its change is undone, since the next opening would undo it.
TEST_F(EveryCall, AFailureAtAnyCallLeavesTheFilesAsBefore) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    Files before, after;
    int calls = 0;
    Measure(change, before, after, calls);
    for (int fail = 0; fail < calls; ++fail) {
      SCOPED_TRACE(fail);
      for (const auto& file : {clients_, invoices_, charges_, standardCharges_}) WriteFile(file, {});
      change.setUp(books_);
      seam = Seam{};
      seam.failCall = fail;
      seam.failError = ENOSPC;
      const Status status = change.run(books_);
      EXPECT_FALSE(status.IsOk());
      EXPECT_TRUE(Now() == before);
      EXPECT_FALSE(JournalPending(books_.journalFile));
    }
  }
}

}  // namespace
