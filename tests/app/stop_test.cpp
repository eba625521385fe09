// An import and a repair through the real program, stopped at every system
// call that writes, in turn: killed there, failed there as a full disk or an
// I/O error fails it, or sent TERM, INT or HUP there (strace's fault
// injection). After each, and once any run that opens the books has rolled
// back what the stop left, the data files are byte for byte as before or as
// after, `check` finds them sound, and no lock of a live process is left;
// TERM, INT and HUP leave no lock at all and end the command with 128 + the
// signal's number.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "store/journal.h"
#include "tests/store/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using app_test::Outcome;
using app_test::Quorvane;
using app_test::RunWhere;
using store_test::Bytes;
using store_test::ChargeBytes;
using store_test::ClientBytes;
using store_test::InvoiceBytes;
using store_test::Join;

// The calls that change a file or make it durable.
constexpr const char* kWriteCalls =
    "write,pwrite64,writev,pwritev,fsync,fdatasync,ftruncate,unlink,unlinkat,rename,renameat,renameat2,mkdir";
constexpr const char* kDataFiles[] = {"clients.db", "invoices.db", "charges.db", "scharges.db"};

struct Scenario {
  const char* what;
  std::function<void(const fs::path& home)> setUp;
  std::vector<std::string> args;
};

// A live client, a deleted one whose invoice and line are still there; the
// import's first client takes the deleted slot, so that the leftovers go
// with it, and the others go at the end: three files change.
void ImportBooks(const fs::path& home) {
  store_test::WriteFile(home / "clients.db", Join({ClientBytes("Ann", "A"), ClientBytes("~", "~")}));
  store_test::WriteFile(home / "invoices.db", Join({InvoiceBytes(0), InvoiceBytes(1)}));
  store_test::WriteFile(home / "charges.db", Join({ChargeBytes(0, 0), ChargeBytes(1, 0)}));
  store_test::WriteFile(home / "scharges.db", {});
}

// An invoice of a deleted client with a line, a line of no invoice, and a
// gap in the lines of a live invoice: the repair changes two files.
void RepairBooks(const fs::path& home) {
  store_test::WriteFile(home / "clients.db", Join({ClientBytes("Ann", "A"), ClientBytes("~", "~")}));
  store_test::WriteFile(home / "invoices.db", Join({InvoiceBytes(0), InvoiceBytes(1)}));
  store_test::WriteFile(home / "charges.db",
                        Join({ChargeBytes(0, 0), ChargeBytes(1, 0), ChargeBytes(0, 2), ChargeBytes(7, 0)}));
  store_test::WriteFile(home / "scharges.db", {});
}

std::vector<Bytes> DataFiles(const fs::path& home) {
  std::vector<Bytes> files;
  for (const char* name : kDataFiles) files.push_back(store_test::ReadFile(home / name));
  return files;
}

// A write call as strace's injection names it: the call, and which of its
// kind it is, from 1.
struct WriteCall {
  std::string name;
  int nth = 0;
};

class Stops : public ::testing::Test {
 protected:
  void SetUp() override {
    const Outcome probe = Run(dir.File("probe"), {"--version"}, {"strace", "-qq", "-o", "/dev/null", "-e", "trace=none"});
    if (probe.status != 0) GTEST_SKIP() << "strace cannot trace the program here: " << probe.err;
    testsupport::WriteFile(dir.File("three.csv"), "Name,Company\r\nNew One,N1\r\nNew Two,N2\r\nNew Three,N3\r\n");
    testsupport::WriteFile(dir.File("none.csv"), "Name,Company\r\n");
  }

  Outcome Run(const fs::path& home, std::vector<std::string> args, std::vector<std::string> under = {}) {
    RunWhere where;
    // The leak checker does not run under a tracer: in the sanitizer build
    // it would end every traced run with an error of its own.
    if (!under.empty()) {
      const char* asan = std::getenv("ASAN_OPTIONS");
      under.insert(under.begin(), {"env", std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"});
    }
    where.under = std::move(under);
    return Quorvane(home.string(), std::move(args), where);
  }

  Scenario Import() { return {"import", ImportBooks, {"import-clients", dir.File("three.csv")}}; }
  Scenario Repair() { return {"repair", RepairBooks, {"check", "--repair"}}; }

  fs::path FreshHome(const Scenario& scenario) {
    const fs::path home = dir.path() / ("home-" + std::to_string(++homes_));
    fs::create_directory(home);
    scenario.setUp(home);
    return home;
  }

  // The write calls of an unstopped run, in order; the files before and after it.
  std::vector<WriteCall> Trace(const Scenario& scenario, std::vector<Bytes>& before, std::vector<Bytes>& after) {
    const fs::path home = FreshHome(scenario);
    before = DataFiles(home);
    const std::string trace = dir.File("trace");
    const Outcome run = Run(home, scenario.args, {"strace", "-f", "-qq", "-o", trace, "-e", std::string("trace=") + kWriteCalls});
    EXPECT_EQ(run.status, 0) << run.err;
    after = DataFiles(home);
    EXPECT_NE(before, after);
    std::vector<WriteCall> calls;
    std::map<std::string, int> seen;
    std::istringstream lines(testsupport::ReadFile(trace));
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::string pid, call;
      words >> pid >> call;
      const auto paren = call.find('(');
      if (paren == std::string::npos || paren == 0) continue;
      call.resize(paren);
      calls.push_back({call, ++seen[call]});
    }
    EXPECT_GT(calls.size(), 10u);
    checkBefore_ = CheckSays(FreshHome(scenario), checkBeforeStatus_);
    return calls;
  }

  // What `check` says of the files as they are in `home`, its paths as
  // "HOME", less a line of a journal it rolled back.
  std::string CheckSays(const fs::path& home, int& status) {
    const Outcome check = Run(home, {"check"});
    status = check.status;
    std::string said;
    std::istringstream lines(check.out);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("journal") != std::string::npos) continue;  // what it rolled back or removed
      for (std::size_t at; (at = line.find(home.string())) != std::string::npos;) line.replace(at, home.string().size(), "HOME");
      said += line + "\n";
    }
    return said;
  }

  // After a stop: what a later run finds. `check` rolls back a journal the
  // stop left (a partial backup folder is the backup's own matter and goes
  // first); the files are as before or as after, and `check` says of them
  // what it says of those: the files after are sound.
  void ExpectWhole(const fs::path& home, const std::vector<Bytes>& before, const std::vector<Bytes>& after) {
    if (fs::exists(home / "backups"))
      for (const auto& entry : fs::directory_iterator(home / "backups"))
        if (entry.path().filename().string().front() == '.') fs::remove_all(entry.path());
    int status = 0;
    const std::string said = CheckSays(home, status);
    const std::vector<Bytes> now = DataFiles(home);
    EXPECT_TRUE(now == before || now == after) << "the data files are half changed";
    if (now == after) {
      EXPECT_EQ(status, 0) << said;
      EXPECT_TRUE(said.ends_with("The data files are sound.\n")) << said;
    } else {
      EXPECT_EQ(status, checkBeforeStatus_);
      EXPECT_EQ(said, checkBefore_);
    }
    EXPECT_FALSE(store::JournalPending((home / "clients.db.journal").string()));
    // A kill leaves its locks; they hold off no later run (ExpectLocksTakenOver).
    for (const auto& entry : fs::directory_iterator(home)) {
      if (entry.path().extension() != ".lock") continue;
      const std::string holder = testsupport::ReadFile(entry.path().string());
      const int pid = std::atoi(holder.c_str());
      EXPECT_TRUE(holder.empty() || (pid > 0 && ::kill(pid, 0) != 0)) << entry.path() << " is held by a live process";
    }
  }

  // Stops the scenario at each of its calls that `which` keeps, with the
  // strace injection `inject` (":when=N" is added); `expect` judges how the
  // run ended. Returns how many runs were stopped.
  int StopAtEach(const Scenario& scenario, const std::function<bool(const WriteCall&)>& which, const std::string& inject,
                 const std::function<void(const Outcome&, const fs::path&)>& expect) {
    std::vector<Bytes> before, after;
    const std::vector<WriteCall> calls = Trace(scenario, before, after);
    int stopped = 0;
    for (const WriteCall& call : calls) {
      if (!which(call)) continue;
      SCOPED_TRACE(call.name + " #" + std::to_string(call.nth));
      const fs::path home = FreshHome(scenario);
      const Outcome run = Run(home, scenario.args,
                              {"strace", "-qq", "-o", "/dev/null", "-e", "trace=" + call.name, "-e",
                               "inject=" + call.name + ":" + inject + ":when=" + std::to_string(call.nth)});
      expect(run, home);
      ExpectWhole(home, before, after);
      ++stopped;
    }
    return stopped;
  }

  // After a kill in the change, or while a lock file was being made (left
  // empty), one run that writes finds no lock in its way, and leaves none.
  void ExpectLocksTakenOver(const Scenario& scenario) {
    for (const char* at : {"pwrite64:signal=SIGKILL:when=2", "write:signal=SIGKILL:when=3"}) {
      SCOPED_TRACE(at);
      const fs::path home = FreshHome(scenario);
      const std::string call = std::string(at).substr(0, std::string(at).find(':'));
      const Outcome killed = Run(home, scenario.args,
                                 {"strace", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e", std::string("inject=") + at});
      ASSERT_EQ(killed.signal, SIGKILL);
      ASSERT_TRUE(fs::exists(home / "quorvane.lock"));
      const Outcome next = Run(home, {"import-clients", dir.File("none.csv")});
      EXPECT_EQ(next.status, 0) << next.err;
      for (const auto& entry : fs::directory_iterator(home)) EXPECT_NE(entry.path().extension(), ".lock") << entry.path();
    }
  }

  static bool Any(const WriteCall&) { return true; }
  static bool AWrite(const WriteCall& c) { return c.name == "write" || c.name == "pwrite64" || c.name == "writev"; }
  static bool AFlush(const WriteCall& c) { return c.name == "fsync" || c.name == "fdatasync"; }

  testsupport::TempDir dir;
  int homes_ = 0;
  std::string checkBefore_;  // what check says of the files before
  int checkBeforeStatus_ = 0;
};

void Killed(const Outcome& run, const fs::path&) { EXPECT_EQ(run.signal, SIGKILL) << run.status << run.err; }

// A failed write or flush is said, or (on standard output, after the
// change) fails the command; either way the run ends by itself.
void Failed(const Outcome& run, const fs::path&) { EXPECT_EQ(run.signal, 0); }

// Every lock is gone at once, and the status is 128 + the signal's number.
std::function<void(const Outcome&, const fs::path&)> EndedBy(int signal) {
  return [signal](const Outcome& run, const fs::path& home) {
    EXPECT_EQ(run.status, 128 + signal) << run.err;
    for (const auto& entry : fs::directory_iterator(home)) EXPECT_NE(entry.path().extension(), ".lock") << entry.path();
  };
}

TEST_F(Stops, AnImportKilledAtAnyWrite) {
  EXPECT_GT(StopAtEach(Import(), Any, "signal=SIGKILL", Killed), 20);
  ExpectLocksTakenOver(Import());
}

TEST_F(Stops, ARepairKilledAtAnyWrite) {
  EXPECT_GT(StopAtEach(Repair(), Any, "signal=SIGKILL", Killed), 20);
  ExpectLocksTakenOver(Repair());
}

TEST_F(Stops, AnImportOnAFullDiskAtAnyWrite) { EXPECT_GT(StopAtEach(Import(), AWrite, "error=ENOSPC", Failed), 5); }

TEST_F(Stops, ARepairOnAFullDiskAtAnyWrite) { EXPECT_GT(StopAtEach(Repair(), AWrite, "error=ENOSPC", Failed), 5); }

TEST_F(Stops, AnImportWithAnIoErrorAtAnyFlush) { EXPECT_GT(StopAtEach(Import(), AFlush, "error=EIO", Failed), 5); }

TEST_F(Stops, AnImportSentTermAtAnyWrite) { EXPECT_GT(StopAtEach(Import(), Any, "signal=SIGTERM", EndedBy(SIGTERM)), 20); }

TEST_F(Stops, ARepairSentTermAtAnyWrite) { EXPECT_GT(StopAtEach(Repair(), Any, "signal=SIGTERM", EndedBy(SIGTERM)), 20); }

// INT and HUP as TERM, at the journal's write (inside the change, which
// then finishes) and at the data files' first flush.
TEST_F(Stops, IntAndHupEndAnImportAsTermDoes) {
  const auto inChange = [](const WriteCall& c) { return c.name == "pwrite64" && c.nth <= 2; };
  EXPECT_EQ(StopAtEach(Import(), inChange, "signal=SIGINT", EndedBy(SIGINT)), 2);
  EXPECT_EQ(StopAtEach(Import(), inChange, "signal=SIGHUP", EndedBy(SIGHUP)), 2);
}

// A journal that a stop left is rolled back by the next command, whatever
// it is, and said on standard error; `check` tells it with its report. One
// that another running copy holds is left alone, and `check` counts it.
TEST_F(Stops, TheNextCommandRollsBackWhatAStopLeftAndSaysSo) {
  const fs::path home = FreshHome(Repair());
  const std::vector<Bytes> before = DataFiles(home);
  const std::string journal = fs::weakly_canonical(home).string() + "/clients.db.journal";
  const auto leave = [&] {
    store::JournalContents change;
    change.files = {{(home / "clients.db").string(), before[0].size()}};
    Bytes changed = before[0];
    changed[0] = '~';
    change.AddChanges(0, 0, before[0], changed);
    ASSERT_TRUE(store::BeginJournal(journal, change, 0600).IsOk());
    store_test::WriteFile(home / "clients.db", changed);
  };
  const std::string said = "quorvane: a change to the data files that did not finish was rolled back from its journal " +
                           journal + ": they are as they were before it began.\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"report", "--from", "00/00/00", "--to", "99/99/99"},
        std::vector<std::string>{"export-clients"}, std::vector<std::string>{"check"}}) {
    SCOPED_TRACE(args.front());
    leave();
    const Outcome run = Run(home, args);
    EXPECT_TRUE(run.err.starts_with(said)) << run.err;
    EXPECT_EQ(DataFiles(home), before);
    EXPECT_FALSE(store::JournalPending(journal));
    if (args.front() == "check") {
      EXPECT_EQ(run.status, 1);  // the fixture's own problems
      EXPECT_NE(run.out.find(said.substr(10)), std::string::npos) << run.out;
    }
  }

  {
    const app_test::RunningProgram window(home.string());
    leave();  // as the window's own change in hand
    const Outcome check = Run(home, {"check"});
    EXPECT_EQ(check.status, 1);
    const std::string inUse = "the journal " + journal + " belongs to a change that another copy of Quorvane is writing now.";
    EXPECT_NE(check.out.find(inUse), std::string::npos) << check.out;
    EXPECT_TRUE(store::JournalPending(journal));
    store_test::WriteFile(home / "clients.db", before[0]);
    std::filesystem::remove(journal);
  }
}

}  // namespace
