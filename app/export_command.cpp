// quorvane export INVOICE FILE
#include <string>

#include "app/command_output.h"
#include "app/command_support.h"
#include "app/invoice_argument.h"
#include "app/line_commands.h"
#include "print/export_text.h"
#include "store/invoices.h"

namespace app {

int RunExport(const CommandInfo& info, const Args& args) {
  CLI::App parser;
  std::string which, file;
  parser.add_option("INVOICE", which)->required();
  parser.add_option("FILE", file)->required();
  if (const Parsed p = ParseArguments(parser, info, args); p != Parsed::Run) return ExitStatusOf(p);
  if (UseDataFilesOfHome().empty()) return 1;
  const InvoiceChoice choice = ChooseInvoice(which);
  if (choice.index < 0) {
    Complain(choice.problem);
    return 1;
  }
  store::InvoiceRecord invoice;
  store::ReadInvoice(choice.index, invoice);
  // The file holds the program's own bytes, as the dialog writes them.
  return WriteOutputFile(file, print::InvoiceExportText(invoice)) ? 0 : 1;
}

}  // namespace app
