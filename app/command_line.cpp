#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_file_locks.h"
#include "app/data_file_setup.h"
#include "app/invoice_argument.h"
#include "platform/application.h"
#include "platform/printer.h"
#include "print/print_job.h"
#include "print/printer.h"
#include "store/invoices.h"
#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "services/settings.h"
#include "store/backup.h"
#include "store/data_files.h"
#include "store/integrity.h"

namespace app {
namespace {

constexpr char kVersion[] = "1.20";

using Args = std::vector<std::string_view>;

struct Command {
  const char* name;
  const char* usage;
  const char* help;
  int (*run)(const Args& args);
};

void Say(const std::string& text) { std::fputs((text + "\n").c_str(), stdout); }
void Complain(const std::string& text) { std::fputs(("quorvane: " + text + "\n").c_str(), stderr); }

bool Has(const Args& args, std::string_view flag) {
  for (std::string_view a : args)
    if (a == flag) return true;
  return false;
}

// The data files of the data home, as the program would open them.
std::string UseDataFilesOfHome() {
  const std::string home = platform::WindowsDirectory();
  store::DataFiles& files = store::ProgramDataFiles();
  files.clientFile = DataFileInUse(services::Setting::ClientFile, home);
  files.invoiceFile = DataFileInUse(services::Setting::InvoiceFile, home);
  files.chargeFile = DataFileInUse(services::Setting::ChargeFile, home);
  files.standardChargesFile = DataFileInUse(services::Setting::StandardChargesFile, home);
  return home;
}

std::vector<std::string> DataFilePaths() {
  const store::DataFiles& f = store::ProgramDataFiles();
  return {f.clientFile, f.invoiceFile, f.chargeFile, f.standardChargesFile};
}

std::string Count(std::int32_t n, const char* one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

void PrintReport(const store::IntegrityReport& report) {
  for (const store::FileSummary& f : report.files) {
    if (!f.readable) {
      Say(f.path + ": cannot be read");
      continue;
    }
    std::string line = f.path + ": " + Count(f.records, "record") + ", " + std::to_string(f.live) + " live, " +
                       std::to_string(f.deleted) + " deleted";
    if (f.tailBytes > 0) line += ", and an incomplete record of " + std::to_string(f.tailBytes) + " bytes at the end";
    Say(line);
    for (const store::Finding& finding : report.findings)
      if (finding.file == f.path) Say("  " + finding.text);
  }
}

// Refuses while the program (or another repair) has the data home.
bool TakeDataHome(const std::string& home, std::unique_ptr<platform::InstanceLock>& lock, DataFileLocks& fileLocks) {
  lock = std::make_unique<platform::InstanceLock>(home);
  if (!lock->Acquired()) {
    Complain("Quorvane is running with the data home " + home + "; close it first.");
    return false;
  }
  if (const std::string inUse = LockDataFiles(home, fileLocks); !inUse.empty()) {
    Complain("the file " + inUse + " is in use by another copy of Quorvane; close it first.");
    return false;
  }
  return true;
}

int Check(const Args& args) {
  const std::string home = UseDataFilesOfHome();
  const bool repair = Has(args, "--repair");
  std::unique_ptr<platform::InstanceLock> lock;
  DataFileLocks fileLocks;
  if (repair && !TakeDataHome(home, lock, fileLocks)) return 2;
  const store::IntegrityReport report = store::CheckDataFiles();
  PrintReport(report);
  if (!report.Readable()) return 2;
  if (!repair) {
    Say(report.findings.empty() ? "The data files are sound." : "Problems found: " + std::to_string(report.findings.size()) + ".");
    return report.findings.empty() ? 0 : 1;
  }
  store::Status status;
  const std::string folder = store::MakeDatedFolder(home + "/backups", "repair", status);
  if (status.IsOk()) status = store::CopyFilesInto(folder, DataFilePaths());
  if (!status.IsOk()) {
    Complain("no backup could be made, so nothing was repaired: " + store::StatusMessage(status));
    return 2;
  }
  Say("Backup: " + folder);
  const store::RepairSummary done = store::RepairDataFiles();
  if (!done.status.IsOk()) {
    Complain(store::StatusMessage(done.status));
    return 2;
  }
  Say("Repaired: " + std::to_string(done.invoicesDeleted) + " invoices of no client deleted, " +
      std::to_string(done.chargesDeleted) + " charges of no invoice deleted, " + std::to_string(done.chargesRenumbered) +
      " charges of " + std::to_string(done.invoicesRenumbered) + " invoices renumbered.");
  const store::IntegrityReport after = store::CheckDataFiles();
  if (!after.findings.empty()) {
    Say("Still to look at, which a repair does not change:");
    for (const store::Finding& f : after.findings) Say("  " + f.file + ": " + f.text);
    return 1;
  }
  return 0;
}

int Backup(const Args& args) {
  const std::string home = UseDataFilesOfHome();
  std::string parent = home + "/backups";
  for (std::string_view a : args)
    if (!a.starts_with("-")) parent = std::string(a);
  store::Status status;
  const std::string folder = store::MakeDatedFolder(parent, "backup", status);
  std::vector<std::string> files = DataFilePaths();
  files.push_back(platform::ProfilePath(services::kSettingsFile));
  if (status.IsOk()) status = store::CopyFilesInto(folder, files);
  if (!status.IsOk()) {
    Complain(store::StatusMessage(status));
    return 2;
  }
  Say(folder);
  return 0;
}

// The value after `flag`, or empty.
std::string_view ValueOf(const Args& args, std::string_view flag) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == flag) return args[i + 1];
  return {};
}

// The first argument that is neither a flag nor a flag's value.
std::string_view FirstPlain(const Args& args, std::initializer_list<std::string_view> flagsWithValues) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (std::find(flagsWithValues.begin(), flagsWithValues.end(), args[i]) != flagsWithValues.end()) {
      ++i;
      continue;
    }
    if (!args[i].starts_with("--")) return args[i];
  }
  return {};
}

int Print(const Args& args) {
  UseDataFilesOfHome();
  const std::string_view which = FirstPlain(args, {"--copies", "--pdf"});
  if (which.empty()) {
    Complain("print: name the invoice (its number, or @N)");
    return 2;
  }
  const InvoiceChoice choice = ChooseInvoice(which);
  if (choice.index < 0) {
    Complain(choice.problem);
    return 1;
  }
  int copies = 1;
  if (const std::string_view n = ValueOf(args, "--copies"); !n.empty()) {
    auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), copies);
    if (error != std::errc() || end != n.data() + n.size() || copies < 1) {
      Complain("print: --copies takes a number of at least 1");
      return 2;
    }
  }
  platform::Application::EnsureWithoutDisplay();
  store::InvoiceRecord invoice;
  store::ReadInvoice(choice.index, invoice);
  const std::string_view pdf = ValueOf(args, "--pdf");
  // A PDF file holds the pages once; the printer gets one job per copy.
  std::unique_ptr<platform::DC> dc =
      pdf.empty() ? print::CreateDefaultPrinterDC() : platform::OpenPdfPrinter(std::string(pdf));
  if (!print::PrintInvoiceCopies(dc.get(), invoice, pdf.empty() ? copies : 1, platform::Window())) {
    Complain(pdf.empty() ? "Printer error! (is there a default printer? lpstat -d tells)"
                         : "the PDF file " + std::string(pdf) + " could not be written");
    return 1;
  }
  return 0;
}

const Command kCommands[] = {
    {"check", "quorvane check [--repair]",
     "Checks the four data files: records, live and deleted slots, an incomplete end;\n"
     "invoices of a deleted or missing client, charges of a deleted or missing invoice,\n"
     "charges that no list shows (gaps and duplicates in an invoice's line order), clients\n"
     "marked deleted in only one field. Exit status 0: sound; 1: problems; 2: unreadable.\n"
     "--repair first copies the files into backups/repair-YYYYMMDD-HHMMSS/ in the data home,\n"
     "then deletes invoices and charges that belong to nothing and numbers each invoice's\n"
     "lines 0, 1, 2 ... in their present order. It refuses while Quorvane runs.",
     Check},
    {"print", "quorvane print INVOICE [--copies N] [--pdf FILE]",
     "Prints the invoice on the default printer as the print preview's Print does,\n"
     "one job per copy; with --pdf, draws the same pages into the PDF file instead.\n"
     "INVOICE is the invoice's number as the invoice list shows it (leading zeros\n"
     "optional), or @N for the N-th record of invoices.db, counted from 1.",
     Print},
    {"backup", "quorvane backup [DIR]",
     "Copies the four data files and quorvan.ini into a new dated folder in DIR\n"
     "(default: backups/ in the data home) and prints its name.",
     Backup},
};

void Usage(std::FILE* to) {
  std::string text = "Usage:\n  quorvane                 the desktop program\n";
  for (const Command& c : kCommands) text += "  " + std::string(c.usage) + "\n";
  text += "  quorvane --version\n  quorvane COMMAND --help\n";
  std::fputs(text.c_str(), to);
}

}  // namespace

bool IsCommandLine(int argc, char** argv) {
  if (argc < 2) return false;
  const std::string_view first = argv[1];
  return first.empty() || first[0] != '-' || first == "--help" || first == "--version" || first == "-h";
}

int RunCommandLine(int argc, char** argv) {
  const std::string_view first = argv[1];
  if (first == "--version") {
    Say(std::string("quorvane ") + kVersion);
    return 0;
  }
  if (first == "--help" || first == "-h") {
    Usage(stdout);
    return 0;
  }
  const Args args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (first != c.name) continue;
    if (Has(args, "--help")) {
      Say(std::string("Usage: ") + c.usage + "\n\n" + c.help);
      return 0;
    }
    return c.run(args);
  }
  Complain("unknown command \"" + std::string(first) + "\"");
  Usage(stderr);
  return 2;
}

}  // namespace app
