// quorvane statement CLIENT [--as-of MM/DD/YY] [--terms DAYS] [--pdf FILE | --print]
#include <memory>
#include <string>

#include "accounts/draw_statement.h"
#include "accounts/statement.h"
#include "app/account_options.h"
#include "app/command_output.h"
#include "app/line_commands.h"
#include "app/pdf_output.h"
#include "platform/application.h"
#include "print/print_targets.h"
#include "text/windows_1252.h"

namespace app {

// Loads the statement once and sends it to one of three places: text on standard output when no
// flag is given, a PDF file, or the default printer. All three show the same figures, since they
// share one StatementDocument.
int RunStatement(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  AccountOptions options;
  std::string client, pdf;
  bool toPdf = false, toPrinter = false;
  parser.Operand("CLIENT", client, Need::Required, kClientValue);
  options.Declare(parser);
  parser.Option("--pdf", pdf, kFileValue, Need::Optional, &toPdf);
  parser.Flag("--print", toPrinter);
  // With both refused together, the order of the tests below does not decide between them.
  parser.OneOf({"--pdf", "--print"});
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Read, {&store::Books::invoiceFile, &store::Books::clientFile, &store::Books::chargeFile});
  if (!opened) return kBooksUnusable;
  const std::int16_t number = NamedClient(opened->books, client);
  // Negative means no client was settled on; ending here keeps such a number away from
  // LoadStatement.
  if (number < 0) return 1;
  const accounts::StatementDocument statement =
      accounts::LoadStatement(opened->books, number, options.AsOf(), options.Terms());
  // The text needs no drawing, so this branch returns before the platform is set up.
  if (!toPdf && !toPrinter) {
    return WriteOutputFile(*opened, std::string(kStandardOutputName), text::AnsiToUtf8(accounts::StatementText(statement)))
               ? 0
               : 1;
  }
  platform::Application::EnsureWithoutDisplay();
  // The lambda holds the statement by reference, which is enough because WritePdfOutput calls it
  // before returning.
  if (toPdf)
    return WritePdfOutput(*opened, pdf, [&](platform::DC* dc) { return accounts::PrintStatement(dc, statement); });
  std::unique_ptr<platform::DC> dc = print::CreateDefaultPrinterDC();
  if (!accounts::PrintStatement(dc.get(), statement)) {
    Complain("Printer error! (is there a default printer? lpstat -d tells)");
    return 1;
  }
  return 0;
}

}  // namespace app
