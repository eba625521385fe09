// quorvane export INVOICE FILE
#include <optional>
#include <string>

#include "app/command_output.h"
#include "app/command_support.h"
#include "app/line_commands.h"
#include "print/export_text.h"

namespace app {

// Finds the invoice before anything is written, so an argument that names none, or several, ends
// with status 1 and FILE as it was.
int RunExport(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  std::string which, file;
  parser.Operand("INVOICE", which, Need::Required, kInvoiceValue);
  parser.Operand("FILE", file, Need::Required, kFileValue);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  // The export text is built from the whole set of books, so the client and charge files are asked
  // for along with the invoice file.
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Read, {&store::Books::invoiceFile, &store::Books::clientFile, &store::Books::chargeFile});
  if (!opened) return kBooksUnusable;
  store::InvoiceRecord invoice;
  if (!ReadNamedInvoice(opened->books, which, invoice)) return 1;
  // The file holds the program's own bytes, as the dialog writes them.
  return WriteOutputFile(*opened, file, print::InvoiceExportText(opened->books, invoice)) ? 0 : 1;
}

}  // namespace app
