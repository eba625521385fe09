/*
 * Finds the one client that a command line argument means. ChooseClient first lists the clients
 * with their names, then tries the argument as a number, then as a whole name or company, and last
 * as a part of one. Exactly one match gives its clientNumber; otherwise problem says why, with the
 * candidates when there are several.
 */
#include "app/client_argument.h"

#include <charconv>
#include <optional>
#include <vector>

#include "store/client_names.h"
#include "store/clients.h"
#include "text/windows_1252.h"

namespace app {
namespace {

// Windows-1252 letters in one case: A-Z and the accented capitals
// (0xC0-0xDE but the multiplication sign) become small.
std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // The byte is read as unsigned because char may be signed, and accented letters would then
    // compare below 'A'. Adding 32 turns 'A' (65) into 'a' (97) and 0xC9 into 0xE9.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) c = static_cast<char>(b + 32);
  }
  return out;
}

struct Listed {
  std::int16_t number;
  std::string name, company;
};

std::string Candidates(const std::vector<const Listed*>& matches) {
  std::string list;
  for (const Listed* m : matches)
    list += "\n  " + std::to_string(m->number + 1) + "  " + text::AnsiToUtf8(m->company.empty() ? m->name : m->company) +
            (m->company.empty() || m->name.empty() ? std::string() : "  (" + text::AnsiToUtf8(m->name) + ")");
  return list;
}

}  // namespace

ClientChoice ChooseClient(const store::Books& books, std::string_view utf8) {
  ClientChoice choice;
  std::vector<Listed> listed;
  const store::ClientNameIndex names(books);
  for (const store::ClientListLine& line : store::ClientListLines(books)) {
    store::ClientNames n;
    names.Read(line.clientNumber, n);
    listed.push_back({line.clientNumber, n.name, n.company});
  }
  int number = 0;
  const auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), number);
  // Only a text that is a number to its end is taken as one, and a miss does not fall back to
  // names: "12" is looked up as stored number 11, while "12 Oaks" goes on to the name search.
  if (error == std::errc() && end == utf8.data() + utf8.size()) {
    for (const Listed& l : listed)
      if (l.number + 1 == number) choice.clientNumber = l.number;
    if (choice.clientNumber < 0) choice.problem = "no client has the number " + std::string(utf8) + ".";
    return choice;
  }
  const std::optional<std::string> ansi = text::Utf8ToAnsi(utf8);
  if (!ansi) {
    choice.problem = "no client is named " + std::string(utf8) + ": it holds a character that no name can hold.";
    return choice;
  }
  const std::string wanted = Folded(*ansi);
  // These point into listed, which must not grow or move from here on.
  std::vector<const Listed*> whole, partly;
  for (const Listed& l : listed) {
    const std::string name = Folded(l.name), company = Folded(l.company);
    if (name == wanted || company == wanted) whole.push_back(&l);
    else if (name.find(wanted) != std::string::npos || company.find(wanted) != std::string::npos) partly.push_back(&l);
  }
  // Whole matches shut out partial ones: "Ann" finds the client Ann even when Annette is listed
  // too.
  const std::vector<const Listed*>& matches = whole.empty() ? partly : whole;
  if (matches.size() == 1) {
    choice.clientNumber = matches.front()->number;
    return choice;
  }
  if (matches.empty()) {
    choice.problem = "no client is named " + std::string(utf8) + ".";
    return choice;
  }
  choice.problem = "several clients match " + std::string(utf8) + "; name one by its number:" + Candidates(matches);
  return choice;
}

}  // namespace app
