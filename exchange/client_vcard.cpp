/*
 * Turns vCards into clients and clients into vCards. For reading, Next takes one item at a time,
 * and a CardToClient made for that card hands its properties to ClientParts, each with its index
 * in the card as source number. Build fills the fields and returns the sources it used, from which
 * Read works out what to name as not imported. A value that cannot be read leaves a problem and an
 * empty text, and reading goes on. For writing, AppendVcard adds one card per client to a growing
 * string.
 */
#include "exchange/client_vcard.h"

#include <algorithm>
#include <array>
#include <deque>
#include <cstdio>
#include <optional>
#include <set>

#include "exchange/client_parts.h"
#include "exchange/vcard_values.h"

namespace exchange {
namespace {

// Properties that only say what the card is, or repeat what FN and ADR
// hold: never named as not imported.
constexpr std::array<std::string_view, 16> kStructural{
    "BEGIN", "END",  "VERSION", "PRODID", "UID",        "REV",          "KIND",          "N",
    "FN",    "LABEL", "SORT-STRING", "CLIENTPIDMAP", "SOURCE", "NAME", "PROFILE", "X-EVOLUTION-FILE-AS"};

bool IsStructural(std::string_view name) {
  return name.starts_with("X-AB") || std::find(kStructural.begin(), kStructural.end(), name) != kStructural.end();
}

bool IsPreferred(const VcardProperty& p) { return !p.Values("PREF").empty() || p.Has("TYPE", "pref"); }

Group GroupOf(const VcardProperty& p) {
  if (p.Has("TYPE", "work")) return Group::Work;
  if (p.Has("TYPE", "home")) return Group::Home;
  return Group::Other;
}

// The order of the tests decides when a number has several types: TYPE=work,fax is a Fax and
// TYPE=work,cell a Mobile, and the work then counts only in the group's rank.
PhoneKind KindOf(const VcardProperty& p) {
  if (p.Has("TYPE", "fax")) return PhoneKind::Fax;
  if (p.Has("TYPE", "cell")) return PhoneKind::Mobile;
  if (p.Has("TYPE", "work")) return PhoneKind::Work;
  if (p.Has("TYPE", "home")) return PhoneKind::Home;
  return PhoneKind::Other;
}

// Reads one card into a client.
class CardToClient {
 public:
  CardToClient(const Vcard& card, ImportedClient& client) : card_(card), client_(client) {}

  // Take has to see every property before N is looked for, as an FN may stand after it. The place
  // comes after Build, as it uses the name Build makes.
  void Read() {
    ClientParts parts;
    for (std::size_t i = 0; i < card_.properties.size(); ++i) Take(card_.properties[i], static_cast<int>(i), parts);
    // Without FN, the name is the parts of N.
    if (!named_)
      if (const VcardProperty* n = First("N")) {
        std::vector<std::string> c = Components(*n);
        // Missing components become empty, so that c[k] exists for all five: "Lee;Ann" gives
        // family Lee and given Ann, which Build joins as "Ann Lee". Build does not report the
        // source -1 as used.
        c.resize(5);
        const std::array<Part, 5> order{Part::FamilyName, Part::GivenName, Part::MiddleName, Part::Prefix, Part::Suffix};
        for (std::size_t k = 0; k < order.size(); ++k) parts.Add(order[k], Group::Own, 0, 1, Keep(c[k]), -1);
      }
    if (!noteSources_.empty())
      parts.Add(Part::Notes, Group::Own, 0, 1, Keep(JoinedParts(notes_, "\n")), noteSources_[0]);
    std::vector<int> used = parts.Build(client_);
    // Build knows only the first NOTE's source; without the others, a second NOTE would be named
    // as not imported.
    used.insert(used.end(), noteSources_.begin(), noteSources_.end());
    std::set<std::string> named;
    for (std::size_t i = 0; i < card_.properties.size(); ++i) {
      const VcardProperty& p = card_.properties[i];
      if (IsStructural(p.name) || p.value.empty()) continue;
      if (std::find(used.begin(), used.end(), static_cast<int>(i)) != used.end()) continue;
      if (named.insert(p.name).second) client_.notImported.push_back(p.name);
    }
    // No field takes a country, and its ADR may be among the used sources, so it is named apart.
    if (country_ && named.insert("ADR country").second) client_.notImported.push_back("ADR country");
    client_.place = "card " + std::to_string(card_.number);
    if (!client_.texts[kName].empty()) client_.place += " (" + client_.texts[kName] + ")";
    for (std::string& problem : client_.problems) problem = client_.place + ", " + problem;
    client_.empty = client_.problems.empty() && IsEmpty(client_.texts);
  }

 private:
  void Take(const VcardProperty& p, int source, ClientParts& parts) {
    if (p.name == "FN") {
      named_ = true;
      parts.Add(Part::Name, Group::Own, 0, 1, Keep(Text(p)), source);
    } else if (p.name == "ORG") {
      const std::vector<std::string> units = Components(p);
      if (units.empty()) return;
      parts.Add(Part::Company, Group::Own, 0, 1, Keep(units[0]), source);
      parts.Add(Part::Department, Group::Own, 0, 1,
                Keep(JoinedParts(std::vector<std::string>(units.begin() + 1, units.end()), ", ")), source);
    } else if (p.name == "ADR") {
      TakeAddress(p, source, parts);
    } else if (p.name == "TEL") {
      const Group group = GroupOf(p);
      // A number left empty is added too and holds its place in Build; an empty e-mail address
      // below is not.
      parts.AddPhone({KindOf(p), RankOfGroup(group), IsPreferred(p), Phone(p), source});
    } else if (p.name == "EMAIL") {
      std::string email = TrimmedText(Text(p));
      // Setting bit 0x20 makes ASCII capitals small and leaves the colon as it is, so "MAILTO:"
      // matches too.
      if (email.size() >= 7 && std::equal(email.begin(), email.begin() + 7, "mailto:",
                                          [](char a, char b) { return (a | 0x20) == b; }))
        email.erase(0, 7);
      if (!email.empty()) parts.AddEmail({IsPreferred(p), email, source});
    } else if (p.name == "NOTE") {
      // Every NOTE goes into the Notes, one after another.
      notes_.push_back(Text(p));
      noteSources_.push_back(source);
    }
  }

  // ADR: post office box, extended address, street, locality, region,
  // postal code, country; a street of several values (parted by commas)
  // has a line for each.
  void TakeAddress(const VcardProperty& p, int source, ClientParts& parts) {
    // The views in raw point into this string, so it must live to the end of the method. The
    // components are split first and unescaped one by one afterwards, so that an escaped semicolon
    // splits nothing.
    const std::string value = Value(p);
    std::vector<std::string_view> raw = VcardRawComponents(value);
    raw.resize(7);
    // Group and order make the key by which Build walks the addresses. A preferred work address at
    // index 7 gets order 7 and comes before a plain one at index 2, which gets 100002; a home
    // address comes after both.
    const Group group = GroupOf(p);
    // Preferred first within its group, then in the card's order.
    const int order = (IsPreferred(p) ? 0 : 100000) + source;
    int line = 1;
    for (const std::string& street : VcardListValues(raw[2], card_.version))
      parts.Add(Part::Street, group, order, line++, Keep(street), source);
    const auto text = [&](std::size_t k) { return VcardText(raw[k], card_.version); };
    parts.Add(Part::ExtendedAddress, group, order, 1, Keep(text(1)), source);
    parts.Add(Part::PoBox, group, order, 1, Keep(text(0)), source);
    parts.Add(Part::City, group, order, 1, Keep(text(3)), source);
    parts.Add(Part::Region, group, order, 1, Keep(text(4)), source);
    parts.Add(Part::PostalCode, group, order, 1, Keep(text(5)), source);
    country_ = country_ || !TrimmedText(text(6)).empty();
  }

  // A text that lasts as long as the reader of this card, for ClientParts.
  std::string_view Keep(std::string text) { return kept_.emplace_back(std::move(text)); }

  const VcardProperty* First(std::string_view name) const {
    for (const VcardProperty& p : card_.properties)
      if (p.name == name) return &p;
    return nullptr;
  }

  // The value in UTF-8: in its CHARSET when it names one, else as UTF-8
  // when it is, else as Windows-1252; empty after a problem.
  std::string Value(const VcardProperty& p) {
    // Each call may record a problem, so a property's value is to be asked for once, or its
    // message appears twice.
    if (p.Has("ENCODING", "b") || p.Has("ENCODING", "base64")) {
      Problem(p, "is written in BASE64, which is no text");
      return {};
    }
    if (p.cut) {
      Problem(p, "is longer than " + std::to_string(kMostLineBytes) + " bytes, more than any field holds");
      return {};
    }
    const std::vector<std::string> charset = p.Values("CHARSET");
    if (charset.empty()) return ImportedText(p.value);
    std::optional<std::string> utf8 = ToUtf8(p.value, charset[0]);
    if (!utf8) Problem(p, "cannot be read in its CHARSET " + charset[0]);
    return utf8.value_or("");
  }

  std::string Text(const VcardProperty& p) { return VcardText(Value(p), card_.version); }
  std::vector<std::string> Components(const VcardProperty& p) { return VcardComponents(Value(p), card_.version); }

  std::string Phone(const VcardProperty& p) {
    std::string number = TrimmedText(Text(p));
    if (number.size() >= 4 && std::equal(number.begin(), number.begin() + 4, "tel:", [](char a, char b) {
          return (a | 0x20) == b;
        }))
      number.erase(0, 4);
    return number;
  }

  void Problem(const VcardProperty& p, const std::string& what) {
    client_.problems.push_back("line " + std::to_string(p.line) + ", " + p.name + ": the value " + what + ".");
  }

  const Vcard& card_;
  ImportedClient& client_;
  bool named_ = false;
  bool country_ = false;
  std::vector<std::string> notes_;
  std::vector<int> noteSources_;
  // A deque, since adding at its end leaves the strings already there in place; in a vector they
  // could move, and the views given to ClientParts would dangle.
  std::deque<std::string> kept_;
};

// N of a name of exactly two words: family name and given name. Any other
// name has no plain split, and N gets empty parts rather than a guess.
std::string NameComponents(std::string_view name) {
  const std::size_t space = name.find(' ');
  // "Ann Lee" becomes "Lee;Ann;;;"; "Ann B Lee", a single word, or a space at either end gives the
  // empty parts.
  const bool two = space != std::string_view::npos && space > 0 && space + 1 < name.size() &&
                   name.find(' ', space + 1) == std::string_view::npos;
  if (!two) return ";;;;";
  return VcardEscaped(name.substr(space + 1)) + ";" + VcardEscaped(name.substr(0, space)) + ";;;";
}

}  // namespace

bool ClientVcardReader::Next(ImportedClient& client) {
  client.Clear();
  VcardItem item;
  if (!cards_.Next(item)) return false;
  // Text outside a card comes back as a client with problems and no fields, and the result is
  // still true, so that the caller goes on.
  if (!item.isCard) {
    client.problems = std::move(item.problems);
    client.place = "text";
    return true;
  }
  if (!item.problems.empty()) {
    client.problems = std::move(item.problems);
    client.place = "card " + std::to_string(item.card.number);
    return true;
  }
  // The kept texts end with this temporary; by then Build has copied them into the client.
  CardToClient(item.card, client).Read();
  return true;
}

std::string ClientUid(std::int32_t clientNumber) {
  // A UUID of version 8 (its own layout): a fixed part of this program's
  // and the client's position in its last twelve digits.
  char uid[64];
  // Position 26 ends in 00000000001a. The number is a position, so the same one gives the same UID
  // whichever client stands there.
  std::snprintf(uid, sizeof uid, "urn:uuid:5f0c9e1a-7b3d-8a42-9c1e-%012x", static_cast<unsigned>(clientNumber));
  return uid;
}

void AppendVcard(std::string& cards, const ClientTexts& c, std::int32_t clientNumber) {
  const auto line = [&](std::string_view name, std::string_view value) {
    cards += VcardFolded(std::string(name) + ":" + std::string(value));
  };
  line("BEGIN", "VCARD");
  line("VERSION", "4.0");
  line("UID", ClientUid(clientNumber));
  line("FN", VcardEscaped(c[kName]));
  line("N", NameComponents(c[kName]));
  if (!c[kCompany].empty()) line("ORG", VcardEscaped(c[kCompany]));
  // The first and last of ADR's seven parts, post office box and country, stay empty. Address2
  // goes out as the extended address, which Build puts after the street lines.
  if (!(c[kAddress1] + c[kAddress2] + c[kCity] + c[kState] + c[kZip]).empty())
    line("ADR;TYPE=work", ";" + VcardEscaped(c[kAddress2]) + ";" + VcardEscaped(c[kAddress1]) + ";" +
                              VcardEscaped(c[kCity]) + ";" + VcardEscaped(c[kState]) + ";" + VcardEscaped(c[kZip]) + ";");
  // An empty Phone1 is written when there is a Phone2: on reading, the empty TEL takes Phone1, and
  // the number behind it stays in Phone2.
  if (!c[kPhone1].empty() || !c[kPhone2].empty()) line("TEL;VALUE=text;TYPE=work,voice", VcardEscaped(c[kPhone1]));
  if (!c[kPhone2].empty()) line("TEL;VALUE=text;TYPE=work,voice", VcardEscaped(c[kPhone2]));
  if (!c[kFax].empty()) line("TEL;VALUE=text;TYPE=work,fax", VcardEscaped(c[kFax]));
  // The addresses stay in the NOTE as well; on reading, NotesWithEmail finds the line there and
  // adds no second one.
  for (const std::string& email : EmailsOfNotes(c[kNotes])) line("EMAIL", VcardEscaped(email));
  if (!c[kNotes].empty()) line("NOTE", VcardEscaped(c[kNotes]));
  line("END", "VCARD");
}

std::string WriteClientsVcard(const std::vector<ClientTexts>& clients) {
  std::string cards;
  // The UID's number is the index in this list, from 0, so leaving a client out shifts the UIDs of
  // those after it.
  for (std::size_t i = 0; i < clients.size(); ++i) AppendVcard(cards, clients[i], static_cast<std::int32_t>(i));
  return cards;
}

}  // namespace exchange
