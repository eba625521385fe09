#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <optional>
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
#include "platform/printer_device.h"
#include "platform/text_encoding.h"
#include "reports/invoice_selection.h"
#include "reports/report_text.h"
#include "services/text_format.h"
#include "services/today.h"
#include "store/charges.h"
#include "store/client_names.h"
#include "print/export_text.h"
#include "print/print_job.h"
#include "print/print_targets.h"
#include "store/invoices.h"
#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "services/settings.h"
#include "store/backup.h"
#include "store/data_files.h"
#include "store/integrity.h"
#include "quorvane_version.h"

namespace app {
namespace {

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

// The data files of the data home, as the program would open them; empty,
// said why, when two keys name one file.
std::string UseDataFilesOfHome() {
  const std::string home = platform::WindowsDirectory();
  if (const std::optional<DataFileClash> clash = FindDataFileClash(home)) {
    Complain(DataFileClashMessage(*clash));
    return {};
  }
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
  if (home.empty()) return 2;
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
  if (home.empty()) return 1;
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
  if (UseDataFilesOfHome().empty()) return 1;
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

int Export(const Args& args) {
  if (UseDataFilesOfHome().empty()) return 1;
  std::vector<std::string_view> plain;
  for (std::string_view a : args)
    if (!a.starts_with("--")) plain.push_back(a);
  if (plain.size() != 2) {
    Complain("export: name the invoice and the file, as in: quorvane export 42 invoice.txt");
    return 2;
  }
  const InvoiceChoice choice = ChooseInvoice(plain[0]);
  if (choice.index < 0) {
    Complain(choice.problem);
    return 1;
  }
  store::InvoiceRecord invoice;
  store::ReadInvoice(choice.index, invoice);
  // The file holds the program's own bytes, as the dialog writes them.
  const std::string text = print::InvoiceExportText(invoice);
  const std::string path(plain[1]);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    Complain("the file " + path + " cannot be written: " + std::strerror(errno));
    return 1;
  }
  const bool whole = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (std::fclose(out) != 0 || !whole) {
    Complain("the export to " + path + " is incomplete: " + std::strerror(errno));
    return 1;
  }
  return 0;
}

// One field of a CSV row: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string ReportCsv(const reports::InvoiceSelection& selection) {
  const std::optional<std::vector<store::InvoiceSummary>> chosen = reports::SelectInvoices(selection);
  std::string csv = "Date,Number,Company,Contact,Total\r\n";
  if (!chosen) return csv;
  std::vector<std::int16_t> indexes;
  for (const store::InvoiceSummary& s : *chosen) indexes.push_back(s.Index);
  const std::vector<float> totals = store::InvoiceTotals(indexes);
  const store::ClientNameIndex clients;
  store::ClientNames client;
  for (std::size_t i = 0; i < chosen->size(); ++i) {
    const store::InvoiceSummary& s = (*chosen)[i];
    clients.Read(s.ClientNumber, client);
    const std::vector<std::string> fields{platform::AnsiToUtf8(store::TextOf(s.Date)),
                                          platform::AnsiToUtf8(store::TextOf(s.Number)),
                                          platform::AnsiToUtf8(client.company), platform::AnsiToUtf8(client.name),
                                          services::Format("%.2f", totals[i])};
    for (std::size_t f = 0; f < fields.size(); ++f) csv += (f ? "," : "") + CsvField(fields[f]);
    csv += "\r\n";
  }
  return csv;
}

int Report(const Args& args) {
  if (UseDataFilesOfHome().empty()) return 1;
  const std::string_view from = ValueOf(args, "--from"), to = ValueOf(args, "--to");
  if (from.empty() || to.empty()) {
    Complain("report: give both dates, as in: quorvane report --from 01/01/26 --to 12/31/26");
    return 2;
  }
  const int paid = Has(args, "--paid") ? reports::kPaidOnly : Has(args, "--unpaid") ? reports::kUnpaidOnly
                                                                                    : reports::kPaidAndUnpaid;
  if (!reports::InvoiceFileOpens()) {
    Complain("the invoice file " + store::ProgramDataFiles().invoiceFile + " cannot be read");
    return 1;
  }
  if (Has(args, "--csv")) {
    const std::string csv = ReportCsv(reports::InvoiceSelection::Of(from, to, paid));
    std::fwrite(csv.data(), 1, csv.size(), stdout);
    return 0;
  }
  // The report's own text, its line ends as the terminal's.
  std::string text = platform::AnsiToUtf8(reports::ReportText(from, to, paid, services::TodayText()));
  std::string lines;
  for (char c : text)
    if (c != '\r') lines += c;
  std::fputs(lines.c_str(), stdout);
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
    {"export", "quorvane export INVOICE FILE",
     "Writes the invoice as a text file, byte for byte as the invoice list's Export\n"
     "writes it (Windows-1252, CR LF). INVOICE as for print.",
     Export},
    {"report", "quorvane report --from MM/DD/YY --to MM/DD/YY [--paid | --unpaid | --both] [--csv]",
     "The invoice report of the range on standard output (both paid and unpaid\n"
     "unless told), or with --csv a CSV table of the same invoices in UTF-8: a header\n"
     "row, then date, number, company, contact and total with two decimals.",
     Report},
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
    Say(std::string("quorvane ") + kQuorvaneVersion);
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
