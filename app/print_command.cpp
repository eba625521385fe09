// quorvane print INVOICE [--copies N] [--pdf FILE]
#include <memory>
#include <optional>
#include <string>

#include "app/command_output.h"
#include "app/command_support.h"
#include "app/line_commands.h"
#include "platform/application.h"
#include "platform/printer_device.h"
#include "print/print_job.h"
#include "print/print_targets.h"

namespace app {
namespace {

// A PDF file holds the pages once.
int PrintToPdf(const store::Books& books, const store::InvoiceRecord& invoice, const std::string& file) {
  const std::unique_ptr<store::PendingFile> out = PendingOutput(file);
  if (!out->Made().IsOk()) return CommitOutput(*out) ? 0 : 1;
  std::unique_ptr<platform::DC> dc = platform::OpenPdfPrinter(out->Path());
  const bool drawn = print::PrintInvoiceCopies(dc.get(), books, invoice, 1, platform::Window());
  dc.reset();
  if (!drawn) {
    Complain("the PDF file " + (file == kStandardOutputName ? std::string("for standard output") : file) +
             " could not be written.");
    return 1;
  }
  return CommitOutput(*out) ? 0 : 1;
}

}  // namespace

int RunPrint(const CommandInfo& info, const Args& args) {
  CLI::App parser;
  std::string which, pdf;
  int copies = 1;
  parser.add_option("INVOICE", which)->required();
  parser.add_option("--copies", copies)->check(CLI::Range(1, kMostCopies));
  CLI::Option* toPdf = parser.add_option("--pdf", pdf);
  if (const Parsed p = ParseArguments(parser, info, args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks();
  if (!opened) return 1;
  store::InvoiceRecord invoice;
  if (!ReadNamedInvoice(opened->books, which, invoice)) return 1;
  platform::Application::EnsureWithoutDisplay();
  if (toPdf->count() > 0) return PrintToPdf(opened->books, invoice, pdf);
  // The printer gets one job per copy.
  std::unique_ptr<platform::DC> dc = print::CreateDefaultPrinterDC();
  if (!print::PrintInvoiceCopies(dc.get(), opened->books, invoice, copies, platform::Window())) {
    Complain("Printer error! (is there a default printer? lpstat -d tells)");
    return 1;
  }
  return 0;
}

}  // namespace app
