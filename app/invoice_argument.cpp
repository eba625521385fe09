/*
 * Turns the text a user typed into the index of one live invoice. The text is first converted to
 * the invoice file's encoding, then read either as @N, a record position, or as a number compared
 * with each live invoice. When no single invoice fits, the index stays -1 and the problem says
 * why, listing the candidates if there are several.
 */
#include "app/invoice_argument.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "store/client_names.h"
#include "store/invoices.h"
#include "store/records.h"
#include "text/windows_1252.h"

namespace app {
namespace {

// Keeps the last character, so "007" becomes "7" and "000" becomes "0"; an empty text stays empty.
std::string_view WithoutLeadingZeros(std::string_view s) {
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  return s;
}

}  // namespace

InvoiceChoice ChooseInvoice(const store::Books& books, std::string_view utf8) {
  InvoiceChoice choice;
  // The argument arrives in UTF-8; the invoice file holds Windows-1252.
  const std::optional<std::string> ansi = text::Utf8ToAnsi(utf8);
  if (!ansi) {
    choice.problem = "no invoice has the number " + std::string(utf8) +
                     ": it holds a character that no invoice number can hold.";
    return choice;
  }
  // A view into ansi, which therefore has to live as long as the argument is used.
  const std::string_view argument = *ansi;
  const std::vector<store::InvoiceSummary> live = store::LiveInvoices(books);
  if (argument.starts_with("@")) {
    int n = 0;
    auto [end, error] = std::from_chars(argument.data() + 1, argument.data() + argument.size(), n);
    // The number must fill the rest of the argument: "@3" looks for index 2, while "@", "@3x" and
    // a value too large for an int choose nothing.
    if (error == std::errc() && end == argument.data() + argument.size())
      for (const store::InvoiceSummary& s : live)
        if (s.Index == n - 1) choice.index = s.Index;
    if (choice.index < 0) choice.problem = "no live invoice is record " + std::string(argument.substr(1)) + ".";
    return choice;
  }
  std::vector<const store::InvoiceSummary*> matches;
  for (const store::InvoiceSummary& s : live)
    if (WithoutLeadingZeros(store::TextOf(s.Number)) == WithoutLeadingZeros(argument)) matches.push_back(&s);
  if (matches.size() == 1) {
    choice.index = matches[0]->Index;
    return choice;
  }
  if (matches.empty()) {
    choice.problem = "no invoice has the number " + text::AnsiToUtf8(argument) + ".";
    return choice;
  }
  // Client names are looked up only here, to help tell apart invoices that share a number. The
  // record is printed as index plus one, so the "@3" shown for index 2 can be typed back as it
  // stands.
  const store::ClientNameIndex clients(books);
  choice.problem = "several invoices have the number " + text::AnsiToUtf8(argument) + "; name one by its record:";
  for (const store::InvoiceSummary* s : matches) {
    store::ClientNames client;
    clients.Read(s->ClientNumber, client);
    choice.problem += "\n  " + text::AnsiToUtf8(store::TextOf(s->Date)) + "  " +
                      text::AnsiToUtf8(client.company.empty() ? client.name : client.company) + "  @" +
                      std::to_string(s->Index + 1);
  }
  return choice;
}

}  // namespace app
