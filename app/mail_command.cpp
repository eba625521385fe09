// quorvane mail INVOICE [--to ADDRESS]
// quorvane mail --statement CLIENT [--as-of MM/DD/YY] [--terms DAYS] [--to ADDRESS]
#include <cstdlib>
#include <optional>
#include <string>

#include "accounts/client_email.h"
#include "accounts/outgoing_document.h"
#include "app/account_options.h"
#include "app/command_output.h"
#include "app/line_commands.h"
#include "app/usage_messages.h"
#include "platform/application.h"
#include "store/invoices.h"

namespace app {
namespace {

// An empty answer means the address passes. Otherwise the text names both the refused value and
// the option it was given to, as name.
std::string AddressProblem(std::string_view name, const std::string& address) {
  return accounts::IsMailAddress(address) ? std::string() : UsageText(Usage::NoMailAddress, address, name);
}

constexpr ValueKind kAddressValue{"an e-mail address", AddressProblem};
constexpr ValueKind kMailedInvoice{"an invoice number, or @N for the N-th record (or --statement CLIENT)"};

// The platform under the PDF writer is made without a display; the mail
// program gets the desktop's environment as it was.
class WithoutDisplay {
 public:
  WithoutDisplay() {
    // The value is copied into a string before the next call, because the pointer from getenv need
    // not stay good once the environment changes.
    if (const char* platform = std::getenv("QT_QPA_PLATFORM")) before_ = platform;
    platform::Application::EnsureWithoutDisplay();
  }
  // No value in before_ means the variable was not set at all, which differs from being set to
  // nothing, so it is then removed. The class has no destructor that does this: the caller must
  // call it before starting another program.
  void GiveBack() const {
    if (before_) ::setenv("QT_QPA_PLATFORM", before_->c_str(), 1);
    else ::unsetenv("QT_QPA_PLATFORM");
  }

 private:
  std::optional<std::string> before_;
};

}  // namespace

int RunMail(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  AccountOptions options;
  std::string which, client, to;
  bool statement = false;
  parser.Operand("INVOICE", which, Need::Optional, kMailedInvoice);
  parser.Option("--statement", client, kClientValue, Need::Optional, &statement);
  options.Declare(parser);
  parser.Option("--to", to, kAddressValue);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  // The statement flag tells whether --statement was given, so the choice does not rest on the
  // client text. An invoice and --statement together are refused, as are neither of them.
  if (statement && !which.empty()) return UsageError(info, UsageText(Usage::ExtraOperand, which));
  if (!statement && which.empty()) return UsageError(info, UsageText(Usage::MissingOperand, "INVOICE", kMailedInvoice.what));
  // The two account options act on a statement alone. When both are given without --statement, the
  // message names --as-of.
  if (!statement && (options.asOfGiven || options.termsGiven))
    return UsageError(info, UsageText(Usage::OnlyWith, options.asOfGiven ? "--as-of" : "--terms", "--statement"));
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Read, {&store::Books::invoiceFile, &store::Books::clientFile, &store::Books::chargeFile});
  if (!opened) return kBooksUnusable;
  accounts::OutgoingDocument document;
  if (statement) {
      // A negative number means that no client was settled on, and the command ends with status 1.
      const std::int16_t number = NamedClient(opened->books, client);
    if (number < 0) return 1;
    document = accounts::OutgoingDocument::OfStatement(number, options.AsOf(), options.Terms());
  } else {
    store::InvoiceRecord invoice;
    if (!ReadNamedInvoice(opened->books, which, invoice)) return 1;
    document = accounts::OutgoingDocument::OfInvoice(invoice);
  }
  accounts::Mailed mailed;
  {
    // The PDF is drawn without a display; the mail program then starts in
    // the environment the command was given.
    const WithoutDisplay offscreen;
    mailed = accounts::WriteMailAttachment(opened->books, document, platform::Window());
    offscreen.GiveBack();
  }
  // An empty pdf skips the message step, and the first step's own result goes on to the test of
  // opened below. By now GiveBack has run, so the mail program does not inherit the setting used
  // for drawing.
  if (!mailed.pdf.empty()) mailed = accounts::OpenMessageWith(opened->books, document, to, std::move(mailed));
  if (!mailed.opened) {
    Complain(mailed.words);
    return 1;
  }
  // A missing address is no failure: the message is open, so the hint is given and the status is
  // still 0.
  if (mailed.to.empty())
    Complain("the client's notes have no E-mail: line, so the message has no address yet; give one with --to.");
  Say(mailed.words);
  return 0;
}

}  // namespace app
