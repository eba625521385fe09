/*
 * Maps vCard properties to the fixed client fields and back. For reading, ReadVcards cuts the text
 * into cards and one CardToClient per card picks out the properties it needs, bringing each value
 * to UTF-8 before undoing its escapes. A value that cannot be read drops its whole card, while the
 * remaining cards are still read. For writing, each value is escaped on its own, put into a line
 * with its separators, and the line is folded last.
 */
#include "exchange/client_vcard.h"

#include <algorithm>
#include <optional>

#include "exchange/vcard_lines.h"
#include "exchange/vcard_values.h"

namespace exchange {
namespace {

// Empty parts bring no separator: "Dr.", "Ann", "", "Lee" joined with a space give "Dr. Ann Lee".
std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string joined;
  for (const std::string& p : parts)
    if (!p.empty()) joined += (joined.empty() ? "" : std::string(between)) + p;
  return joined;
}

// The comparison is exact, so `wanted` must be in lower case, as VcardProperty::Values returns its
// values.
bool HasAny(const std::vector<std::string>& values, std::initializer_list<std::string_view> wanted) {
  return std::any_of(values.begin(), values.end(),
                     [&](const std::string& v) { return std::find(wanted.begin(), wanted.end(), v) != wanted.end(); });
}

// Reads one card into a client; false after adding its problems.
class CardToClient {
 public:
  // Both references must outlive the object. It serves for one card only, since ok_ is not set
  // back to true.
  CardToClient(const Vcard& card, std::vector<std::string>& problems) : card_(card), problems_(problems) {}

  bool Read(ClientTexts& client, std::string& place) {
    const VcardProperty* fn = First("FN");
    const VcardProperty* n = First("N");
    // The place is set before the name is read, so that a problem in FN or N can already name the
    // card. Once the name is known it is added for later problems.
    place = where_ = "card " + std::to_string(card_.number);
    // N counts only when there is no FN at all; an FN with an empty value still takes precedence.
    if (fn) client[kName] = Text(*fn);
    else if (n) client[kName] = FromN(*n);
    if (!client[kName].empty()) place += " (" + client[kName] + ")";
    where_ = place;
    if (const VcardProperty* org = First("ORG")) client[kCompany] = Joined(Components(*org), ", ");
    if (const VcardProperty* adr = PreferredAddress()) {
      std::vector<std::string> parts = Components(*adr);
      // A short ADR is filled up with empty parts, so the fixed indexes below are valid. Part 0,
      // the post office box, and part 6, the country, have no client field and are not taken over.
      parts.resize(7);
      client[kAddress1] = parts[2];
      client[kAddress2] = parts[1];
      client[kCity] = parts[3];
      client[kState] = parts[4];
      client[kZip] = parts[5];
    }
    int phones = 0;
    bool fax = false;
    std::vector<std::string> notes;
    for (const VcardProperty& p : card_.properties) {
      if (p.name == "NOTE") notes.push_back(Text(p));
      if (p.name != "TEL") continue;
      const std::vector<std::string> types = p.Values("TYPE");
      if (HasAny(types, {"fax"})) {
        // The first fax number is kept and later ones are passed over. Fax is tested before the
        // voice types, so a TEL of types work and fax does not take a phone field.
        if (!fax) client[kFax] = Phone(p);
        fax = true;
      } else if (phones < 2 && (types.empty() || HasAny(types, {"voice", "cell", "work", "home", "pref", "main"}))) {
        // The count goes up even for an empty number. An empty first TEL therefore leaves Phone1
        // empty and the next one goes to Phone2, which is what WriteClientsVcard relies on.
        client[phones++ == 0 ? kPhone1 : kPhone2] = Phone(p);
      }
    }
    client[kNotes] = Joined(notes, "\n");
    return ok_;
  }

 private:
  const VcardProperty* First(std::string_view name) const {
    for (const VcardProperty& p : card_.properties)
      if (p.name == name) return &p;
    return nullptr;
  }

  // The first address marked preferred, else the first.
  const VcardProperty* PreferredAddress() const {
    const VcardProperty* first = nullptr;
    for (const VcardProperty& p : card_.properties) {
      if (p.name != "ADR") continue;
      if (!p.Values("PREF").empty() || p.Has("TYPE", "pref")) return &p;
      if (!first) first = &p;
    }
    return first;
  }

  // The value in UTF-8, or empty after a problem.
  std::string Value(const VcardProperty& p) {
    if (p.Has("ENCODING", "b") || p.Has("ENCODING", "base64")) {
      Problem(p, "is written in BASE64, which is no text");
      return {};
    }
    // QUOTED-PRINTABLE has already been undone by ReadVcards, so p.value holds the bytes in the
    // named character set. Without a CHARSET they are taken as they stand.
    const std::vector<std::string> charset = p.Values("CHARSET");
    if (charset.empty()) return p.value;
    std::optional<std::string> utf8 = ToUtf8(p.value, charset[0]);
    if (!utf8) Problem(p, "cannot be read in its CHARSET " + charset[0]);
    return utf8.value_or("");
  }

  // The character set is converted before the escapes are undone, because in some sets, such as
  // Shift_JIS, the second byte of a character can equal a backslash.
  std::string Text(const VcardProperty& p) { return VcardText(Value(p), card_.version); }
  std::vector<std::string> Components(const VcardProperty& p) { return VcardComponents(Value(p), card_.version); }

  // Prefix, given, additional names, family name and suffix, in the order a name is said.
  std::string FromN(const VcardProperty& n) {
    std::vector<std::string> parts = Components(n);
    // Parts that N leaves out become empty and Joined skips them. "Lee;Ann;Marie;Dr.;Jr." gives
    // "Dr. Ann Marie Lee Jr."
    parts.resize(5);
    return Joined({parts[3], parts[1], parts[2], parts[0], parts[4]}, " ");
  }

  std::string Phone(const VcardProperty& p) {
    std::string number = Text(p);
    // Removes the scheme of a telephone URI, in upper or lower case: "TEL:+1" becomes "+1". The
    // length is tested first because the comparison reads four characters.
    if (number.size() >= 4 && std::equal(number.begin(), number.begin() + 4, "tel:", [](char a, char b) {
          return (a | 0x20) == b;
        }))
      number.erase(0, 4);
    return number;
  }

  void Problem(const VcardProperty& p, const std::string& what) {
    problems_.push_back(where_ + ", line " + std::to_string(p.line) + ", " + p.name + ": the value " + what + ".");
    ok_ = false;
  }

  const Vcard& card_;
  std::vector<std::string>& problems_;
  std::string where_;
  bool ok_ = true;
};

// "Jo Smith" as N: the last word the family name, the words before it given names.
std::string NameComponents(std::string_view name) {
  // "Jo Ann Smith" gives "Smith;Jo Ann;;;", and a single word such as "Acme" gives "Acme;;;;".
  // Each part is escaped before the semicolons are added, so those stay separators.
  const std::size_t space = name.rfind(' ');
  const std::string_view family = space == std::string_view::npos ? name : name.substr(space + 1);
  const std::string_view given = space == std::string_view::npos ? std::string_view() : name.substr(0, space);
  return VcardEscaped(family) + ";" + VcardEscaped(given) + ";;;";
}

}  // namespace

ClientsRead ReadClientsVcard(std::string_view text) {
  VcardFile file = ReadVcards(text);
  ClientsRead read;
  read.problems = std::move(file.problems);
  for (const Vcard& card : file.cards) {
    ClientTexts client;
    std::string place;
    if (!CardToClient(card, read.problems).Read(client, place)) continue;
    read.clients.push_back(std::move(client));
    read.places.push_back(std::move(place));
  }
  return read;
}

std::string WriteClientsVcard(const std::vector<ClientTexts>& clients) {
  std::string cards;
  for (const ClientTexts& c : clients) {
    // `value` must already be escaped, since N and ADR pass semicolons that have to stay as they
    // are.
    const auto line = [&](std::string_view name, std::string_view value) {
      cards += VcardFolded(std::string(name) + ":" + std::string(value));
    };
    line("BEGIN", "VCARD");
    line("VERSION", "4.0");
    line("FN", VcardEscaped(c[kName]));
    line("N", NameComponents(c[kName]));
    if (!c[kCompany].empty()) line("ORG", VcardEscaped(c[kCompany]));
    if (!(c[kAddress1] + c[kAddress2] + c[kCity] + c[kState] + c[kZip]).empty())
      line("ADR", ";" + VcardEscaped(c[kAddress2]) + ";" + VcardEscaped(c[kAddress1]) + ";" + VcardEscaped(c[kCity]) +
                      ";" + VcardEscaped(c[kState]) + ";" + VcardEscaped(c[kZip]) + ";");
    // With only a Phone2, an empty TEL goes out first; otherwise reading the card back would put
    // that number in Phone1.
    if (!c[kPhone1].empty() || !c[kPhone2].empty()) line("TEL;VALUE=text;TYPE=voice", VcardEscaped(c[kPhone1]));
    if (!c[kPhone2].empty()) line("TEL;VALUE=text;TYPE=voice", VcardEscaped(c[kPhone2]));
    if (!c[kFax].empty()) line("TEL;VALUE=text;TYPE=fax", VcardEscaped(c[kFax]));
    if (!c[kNotes].empty()) line("NOTE", VcardEscaped(c[kNotes]));
    line("END", "VCARD");
  }
  return cards;
}

}  // namespace exchange
