// quorvane print INVOICE [--copies N] [--pdf FILE]
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/command_output.h"
#include "app/command_support.h"
#include "app/line_commands.h"
#include "app/usage_messages.h"
#include "platform/application.h"
#include "platform/printer_device.h"
#include "print/print_job.h"
#include "print/print_targets.h"

namespace app {
namespace {

// The number of copies, in digits alone: 1 to kMostCopies.
int CopiesOf(const std::string& text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && n >= 1 && n <= kMostCopies ? n : 0;
}

std::string CopiesProblem(std::string_view name, const std::string& copies) {
  return CopiesOf(copies) == 0 ? UsageText(Usage::NoCopies, copies, name) : std::string();
}

constexpr ValueKind kCopiesValue{"a number of copies", CopiesProblem};

// Why the PDF writer could not write `pendingPath`: the writer does not
// say, so a page's worth of bytes is written after what it wrote (the file
// is dropped anyway), and the system's answer to that is the reason.
std::string PdfWriteFailure(const std::string& pendingPath) {
  const int fd = ::open(pendingPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  const std::string page(4096, '\0');
  const bool written = ::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size()) && ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  return written ? "the PDF writer stopped" : std::strerror(error);
}

// A PDF file holds the pages once.
int PrintToPdf(const CommandBooks& opened, const store::InvoiceRecord& invoice, const std::string& file) {
  const store::Books& books = opened.books;
  const std::unique_ptr<store::PendingFile> out = PendingOutput(opened, file);
  if (!out) return 1;
  if (!out->Made().IsOk()) return CommitOutput(*out) ? 0 : 1;
  std::unique_ptr<platform::DC> dc = platform::OpenPdfPrinter(out->Path());
  const bool drawn = print::PrintInvoiceCopies(dc.get(), books, invoice, 1, platform::Window());
  dc.reset();
  if (!drawn) {
    Complain("the PDF file " + (file == kStandardOutputName ? std::string("for standard output") : file) +
             " could not be written: " + PdfWriteFailure(out->Path()) + ".");
    return 1;
  }
  return CommitOutput(*out) ? 0 : 1;
}

}  // namespace

int RunPrint(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  std::string which, pdf, copies = "1";
  bool toPdf = false;
  parser.Operand("INVOICE", which, Need::Required, kInvoiceValue);
  parser.Option("--copies", copies, kCopiesValue);
  parser.Option("--pdf", pdf, kFileValue, Need::Optional, &toPdf);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Read, {&store::Books::invoiceFile, &store::Books::clientFile, &store::Books::chargeFile});
  if (!opened) return kBooksUnusable;
  store::InvoiceRecord invoice;
  if (!ReadNamedInvoice(opened->books, which, invoice)) return 1;
  platform::Application::EnsureWithoutDisplay();
  if (toPdf) return PrintToPdf(*opened, invoice, pdf);
  // The printer gets one job per copy.
  std::unique_ptr<platform::DC> dc = print::CreateDefaultPrinterDC();
  if (!print::PrintInvoiceCopies(dc.get(), opened->books, invoice, CopiesOf(copies), platform::Window())) {
    Complain("Printer error! (is there a default printer? lpstat -d tells)");
    return 1;
  }
  return 0;
}

}  // namespace app
