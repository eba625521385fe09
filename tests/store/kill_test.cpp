// A delete cascade killed at random moments: whatever it had done by then,
// once its journal is rolled back, as the next opening of the books does,
// every data file is byte for byte as it was, or, when the kill came after
// the cascade was done, as the finished cascade leaves it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "store/clients.h"
#include "store/journal.h"
#include "store_fixture.h"

namespace {

using namespace store;
using namespace store_test;

constexpr int kInvoices = 3000;
constexpr int kLinesEach = 4;

// Client 0 has every third invoice; each invoice has 4 lines, spread over
// the charge file: 1000 invoices and 4000 lines go.
class KilledCascade : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    clients_0_ = Join({ClientBytes("A", "a"), ClientBytes("B", "b")});
    for (int i = 0; i < kInvoices; ++i) {
      const Bytes invoice = InvoiceBytes(static_cast<std::int16_t>(i % 3 == 0 ? 0 : 1));
      invoices_0_.insert(invoices_0_.end(), invoice.begin(), invoice.end());
    }
    for (int c = 0; c < kInvoices * kLinesEach; ++c) {
      const Bytes line = ChargeBytes(static_cast<std::int16_t>(c % kInvoices),
                                     static_cast<std::int16_t>(c / kInvoices), "work", 2.5f);
      charges_0_.insert(charges_0_.end(), line.begin(), line.end());
    }
  }
  void Restore() {
    WriteFile(clients_, clients_0_);
    WriteFile(invoices_, invoices_0_);
    WriteFile(charges_, charges_0_);
  }
  Bytes clients_0_, invoices_0_, charges_0_;
};

TEST_F(KilledCascade, LeavesEveryFileAsBeforeOrAsAfterOnceRolledBack) {
  // The finished cascade, and how long it takes: the kills fall one in each
  // of eight even stretches of half as long again (a forked child runs
  // slower), at a random moment within it.
  Restore();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(DeleteClient(books_, 0).IsOk());
  const auto took = std::chrono::steady_clock::now() - start;
  const Bytes clientsAfter = ReadFile(clients_), invoicesAfter = ReadFile(invoices_),
              chargesAfter = ReadFile(charges_);
  ASSERT_NE(chargesAfter, charges_0_);

  constexpr int kKills = 8;
  const double window = 1.5 * std::chrono::duration<double, std::micro>(took).count();
  std::mt19937 random(20261220);
  std::uniform_real_distribution<double> within(0.0, 1.0);
  for (int kill = 0; kill < kKills; ++kill) {
    const auto after = std::chrono::microseconds(static_cast<std::int64_t>((kill + within(random)) / kKills * window));
    SCOPED_TRACE(testing::Message() << "killed after " << after.count() << " us");
    Restore();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      const char go = 'g';
      if (::write(ready[1], &go, 1) != 1) ::_exit(2);
      ::_exit(DeleteClient(books_, 0).IsOk() ? 0 : 1);
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(after);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

    const JournalRecovery recovery = RollBackJournal(books_.journalFile);
    EXPECT_TRUE(recovery.status.IsOk()) << recovery.status.reason;
    const bool asBefore = ReadFile(clients_) == clients_0_ && ReadFile(invoices_) == invoices_0_ &&
                          ReadFile(charges_) == charges_0_;
    const bool asAfter = ReadFile(clients_) == clientsAfter && ReadFile(invoices_) == invoicesAfter &&
                         ReadFile(charges_) == chargesAfter;
    EXPECT_TRUE(asBefore || asAfter);
    // A cascade that ended by itself left no journal to roll back.
    if (WIFEXITED(status)) {
      EXPECT_EQ(recovery.found, JournalRecovery::Found::Nothing);
    }
  }
}

}  // namespace
