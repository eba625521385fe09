// import-clients and export-clients at 32767 clients, the real program run
// as a user runs it, each beside a plain C program doing the same parse,
// read and write (bench/plain/): vs_plain is the program's time over the
// plain program's, peakMB the program's peak memory (its largest resident
// set, as the kernel counts it), plainPeakMB the plain program's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_files.h"
#include "store/records.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  double seconds = 0;
  double peakMB = 0;
};

// Runs the program with its arguments, the data home set, standard output
// to /dev/null, through run_measured; its time and peak memory. Throws when
// it fails.
Run RunProgram(const std::vector<std::string>& programArgs, const fs::path& home) {
  const fs::path peakFile = fs::temp_directory_path() / ("quorvane-bench-peak-" + std::to_string(::getpid()));
  std::vector<std::string> args{RUN_MEASURED, peakFile.string()};
  args.insert(args.end(), programArgs.begin(), programArgs.end());
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env{"QUORVANE_HOME=" + home.string(), "QT_QPA_PLATFORM=offscreen", "LC_ALL=C.UTF-8"};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
    throw std::runtime_error("cannot start " + programArgs[0]);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(programArgs[0] + " " + programArgs[1] + " failed");
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  double kib = 0;
  std::ifstream(peakFile) >> kib;
  return {took.count(), kib / 1024.0};
}

// A table of 32767 clients as a spreadsheet saves one: our own columns,
// every field filled, some quoted.
struct Table {
  Table() {
    fs::create_directories(dir);
    std::ofstream out(csv, std::ios::binary);
    out << "Name,Company,Address1,Address2,City,State,Zip,Phone1,Phone2,Fax,Notes\r\n";
    for (int i = 0; i < store::kMaxRecords; ++i)
      out << "Client " << i << ",\"Company " << i << ", Ltd\"," << i % 900 + 1 << " Main Street,Suite " << i % 40
          << ",Springfield,MA,0" << 1000 + i % 9000 << ",(413) 555-" << 1000 + i % 9000 << ",(413) 555-0100,"
          << "(413) 555-0101,\"Met at the fair in " << 1990 + i % 30 << ".\r\nPays on time\"\r\n";
  }
  ~Table() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // A data home with empty data files, and the settings that name them as
  // the window's start-up leaves them.
  void EmptyHome(const fs::path& home) const {
    std::error_code ignored;
    fs::remove_all(home, ignored);
    fs::create_directories(home);
    for (const char* f : {"clients.db", "invoices.db", "charges.db", "scharges.db"}) std::ofstream(home / f);
    std::ofstream(home / "quorvan.ini") << "[Quorvane]\nClientFile=clients.db\nInvoiceFile=invoices.db\n"
                                           "ChargeFile=charges.db\nStandardChargesFile=scharges.db\n";
  }
  fs::path dir = fs::temp_directory_path() / ("quorvane-bench-exchange-" + std::to_string(::getpid()));
  fs::path csv = dir / "clients.csv";
};

const Table& TableOf32767() {
  static const Table table;
  return table;
}

void Report(benchmark::State& state, double program, double plain, double peak, double plainPeak) {
  const auto n = static_cast<double>(state.iterations());
  state.counters["programMs"] = program / n * 1e3;
  state.counters["plainMs"] = plain / n * 1e3;
  state.counters["vs_plain"] = program / plain;
  state.counters["peakMB"] = peak;
  state.counters["plainPeakMB"] = plainPeak;
}

// 32767 new clients into an empty data home: the program's import (its
// backup and journal included) beside plain_import.
void ImportClients(benchmark::State& state) {
  const Table& table = TableOf32767();
  const fs::path home = table.dir / "home", plainHome = table.dir / "plain";
  double program = 0, plain = 0, peak = 0, plainPeak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    table.EmptyHome(home);
    table.EmptyHome(plainHome);
    state.ResumeTiming();
    const Run run = RunProgram({QUORVANE_PROGRAM, "import-clients", table.csv.string()}, home);
    state.PauseTiming();
    const Run base = RunProgram({PLAIN_IMPORT, table.csv.string(), (plainHome / "clients.db").string()}, plainHome);
    if (fs::file_size(home / "clients.db") != fs::file_size(plainHome / "clients.db"))
      throw std::runtime_error("the import and the plain program wrote files of other sizes");
    state.ResumeTiming();
    program += run.seconds, plain += base.seconds;
    peak = std::max(peak, run.peakMB), plainPeak = std::max(plainPeak, base.peakMB);
  }
  Report(state, program, plain, peak, plainPeak);
}

// Every client of a client file of 32767 records (one in twenty deleted)
// to a CSV file, and to vCards: the program's export beside plain_export
// writing the same.
void ExportClients(benchmark::State& state, bool vcard) {
  const Table& table = TableOf32767();
  const fs::path home = table.dir / "export";
  table.EmptyHome(home);
  fs::copy_file(bench::FilesOfSize(store::kMaxRecords).mixed.clients, home / "clients.db",
                fs::copy_options::overwrite_existing);
  const fs::path out = table.dir / "out", plainOut = table.dir / "plain.csv";
  double program = 0, plain = 0, peak = 0, plainPeak = 0;
  for (auto _ : state) {
    const Run run = RunProgram(
        {QUORVANE_PROGRAM, "export-clients", vcard ? "--vcard" : "--csv", out.string()}, home);
    state.PauseTiming();
    std::vector<std::string> plainArgs{PLAIN_EXPORT, (home / "clients.db").string(), plainOut.string()};
    if (vcard) plainArgs.insert(plainArgs.begin() + 1, "--vcard");
    const Run base = RunProgram(plainArgs, home);
    state.ResumeTiming();
    program += run.seconds, plain += base.seconds;
    peak = std::max(peak, run.peakMB), plainPeak = std::max(plainPeak, base.peakMB);
  }
  Report(state, program, plain, peak, plainPeak);
}

void ExportClientsCsv(benchmark::State& state) { ExportClients(state, false); }
void ExportClientsVcard(benchmark::State& state) { ExportClients(state, true); }

}  // namespace

BENCHMARK(ImportClients)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExportClientsCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExportClientsVcard)->Unit(benchmark::kMillisecond)->UseRealTime();
