// quorvane print INVOICE [--copies N] [--pdf FILE]
#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "app/command_output.h"
#include "app/command_support.h"
#include "app/line_commands.h"
#include "app/pdf_output.h"
#include "app/usage_messages.h"
#include "platform/application.h"
#include "platform/printer_device.h"
#include "print/print_job.h"
#include "print/print_targets.h"

namespace app {
namespace {

// The number of copies, in digits alone: 1 to kMostCopies.
int CopiesOf(const std::string& text) {
  // Zero doubles as the answer for text that is no valid number, which works because zero copies
  // are not allowed either.
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The conversion stops at the first character that is no digit, so the end must be checked too:
  // "12x" yields 12 but stops before the x, and is refused. "-3" converts in full and falls to the
  // range test below.
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && n >= 1 && n <= kMostCopies ? n : 0;
}

std::string CopiesProblem(std::string_view name, const std::string& copies) {
  return CopiesOf(copies) == 0 ? UsageText(Usage::NoCopies, copies, name) : std::string();
}

constexpr ValueKind kCopiesValue{"a number of copies", CopiesProblem};

}  // namespace

int RunPrint(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  // The default is text like a given value, so CopiesOf turns it into 1 when --copies is absent.
  std::string which, pdf, copies = "1";
  bool toPdf = false;
  parser.Operand("INVOICE", which, Need::Required, kInvoiceValue);
  parser.Option("--copies", copies, kCopiesValue);
  parser.Option("--pdf", pdf, kFileValue, Need::Optional, &toPdf);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Read, {&store::Books::invoiceFile, &store::Books::clientFile, &store::Books::chargeFile});
  if (!opened) return kBooksUnusable;
  store::InvoiceRecord invoice;
  // The invoice is read before any output is opened, so an unknown one leaves no PDF file or print
  // job behind.
  if (!ReadNamedInvoice(opened->books, which, invoice)) return 1;
  // Needed before either device context is made, for the PDF and the printer alike.
  platform::Application::EnsureWithoutDisplay();
  // A PDF file holds the pages once.
  if (toPdf)
    return WritePdfOutput(*opened, pdf, [&](platform::DC* dc) {
      return print::PrintInvoiceCopies(dc, opened->books, invoice, 1, platform::Window());
    });
  // The printer gets one job per copy.
  std::unique_ptr<platform::DC> dc = print::CreateDefaultPrinterDC();
  // The text is converted a second time here; CopiesProblem has used the same function, so the
  // check and the count agree on what is valid.
  if (!print::PrintInvoiceCopies(dc.get(), opened->books, invoice, CopiesOf(copies), platform::Window())) {
    Complain("Printer error! (is there a default printer? lpstat -d tells)");
    return 1;
  }
  return 0;
}

}  // namespace app
