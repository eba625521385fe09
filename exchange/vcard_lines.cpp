#include "exchange/vcard_lines.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace exchange {
namespace {

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::string Lower(std::string_view s) {
  std::string l(s);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// Whether `s` is `upper` in any case.
bool EqualsUpper(std::string_view s, std::string_view upper) {
  return s.size() == upper.size() && std::equal(s.begin(), s.end(), upper.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         });
}

// A line that begins with white space continues the one before it, so it
// is never a card's BEGIN or END, whatever text a fold put there.
bool IsLine(std::string_view line, std::string_view upper) {
  return !line.starts_with(' ') && !line.starts_with('\t') && EqualsUpper(Trimmed(line), upper);
}

// Where the name and parameters of a content line end: its first colon
// outside double quotes, looked for from `from` on with the quotes open or
// not as `quoted` says; npos when there is none yet.
std::size_t ValueColon(std::string_view line, std::size_t from, bool& quoted) {
  for (std::size_t i = from; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

std::size_t ValueColon(std::string_view line) {
  bool quoted = false;
  return ValueColon(line, 0, quoted);
}

// Parts of `s` at `separator` outside double quotes.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  std::size_t from = 0;
  // The step at s.size() closes the last part. Even an empty `s` gives one empty part, which
  // PropertyOf needs for parts[0].
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] == '"') quoted = !quoted;
    if (i == s.size() || (s[i] == separator && !quoted)) {
      parts.push_back(s.substr(from, i - from));
      from = i + 1;
    }
  }
  return parts;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string FromQuotedPrintable(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // An '=' is decoded only when two hexadecimal digits follow, and is kept as text otherwise.
    // "=C3=A9" becomes the two bytes C3 and A9; turning them into characters is left to the
    // caller.
    const int high = i + 2 < s.size() && s[i] == '=' ? HexDigit(s[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(s[i + 2]) : -1;
    if (low >= 0) {
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::optional<VcardProperty> PropertyOf(std::string_view line, int number, std::string& problem) {
  const std::size_t colon = ValueColon(line);
  if (colon == std::string_view::npos) {
    problem = "no colon between a property's name and its value";
    return std::nullopt;
  }
  const std::vector<std::string_view> parts = Split(line.substr(0, colon), ';');
  VcardProperty p;
  p.line = number;
  std::string_view name = Trimmed(parts[0]);
  // Removes the group before the name: "item1.TEL" becomes "TEL".
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  if (name.empty()) {
    problem = "a property without a name";
    return std::nullopt;
  }
  p.name = Upper(name);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // A word without '=' is stored as a TYPE value. TEL;WORK;FAX therefore gets two TYPE
    // parameters, which Values gathers into one list.
    const std::size_t equals = parts[i].find('=');
    VcardParameter parameter;
    parameter.name = equals == std::string_view::npos ? "TYPE" : Upper(Trimmed(parts[i].substr(0, equals)));
    const std::string_view values = equals == std::string_view::npos ? parts[i] : parts[i].substr(equals + 1);
    // 4.0 quotes a list (TYPE="work,voice"); each value counts alone.
    std::string unquoted(values);
    // The quotes have done their work once the parameters are parted at semicolons. They must go
    // before the split at commas, or "work,voice" would stay one value.
    std::erase(unquoted, '"');
    for (const std::string_view v : Split(unquoted, ',')) parameter.values.emplace_back(Trimmed(v));
    // A bare ENCODING or CHARSET word of 2.1 names its parameter by its value.
    if (equals == std::string_view::npos && Upper(parts[i]) == "QUOTED-PRINTABLE") parameter.name = "ENCODING";
    p.parameters.push_back(std::move(parameter));
  }
  const std::string_view value = line.substr(colon + 1);
  // This has to follow the loop, because Has searches the parameters stored there.
  p.value = p.Has("ENCODING", "quoted-printable") ? FromQuotedPrintable(value) : std::string(value);
  return p;
}

// Problems of one card told one by one; the rest are counted.
constexpr std::size_t kProblemsTold = 10;

}  // namespace

// Parameters of the same name are put together in their order. `parameterName` must be in upper
// case, as PropertyOf stores the names.
std::vector<std::string> VcardProperty::Values(std::string_view parameterName) const {
  std::vector<std::string> values;
  for (const VcardParameter& p : parameters)
    if (p.name == parameterName)
      for (const std::string& v : p.values) values.push_back(Lower(v));
  return values;
}

bool VcardProperty::Has(std::string_view parameterName, std::string_view wanted) const {
  const std::vector<std::string> values = Values(parameterName);
  return std::find(values.begin(), values.end(), Lower(wanted)) != values.end();
}

// Reads one line up to its end onto the end of `into`'s text, keeping the
// line's first `drop` bytes out and no more than kMostLineBytes in all;
// `last` becomes the line's last byte. CR LF, LF, CR and a run of CRs
// before an LF each end a line. False at the end of the file.
bool VcardReader::ReadPhysical(Line& into, std::size_t drop, char& last) {
  if (input_.Peek() < 0) return false;
  ++lineNumber_;
  last = 0;
  for (int c; (c = input_.Peek()) >= 0 && !IsLineEnd(c);) {
    input_.Get();
    last = static_cast<char>(c);
    if (drop > 0) {
      --drop;
    } else if (into.text.size() < kMostLineBytes) {
      into.text += static_cast<char>(c);
    } else {
      into.cut = true;
    }
  }
  if (input_.Peek() == '\n') {
    input_.Get();
  } else if (input_.Peek() == '\r') {
    std::size_t crs = 0;
    while (input_.PeekAt(crs) == '\r') ++crs;
    const bool lf = input_.PeekAt(crs) == '\n';
    input_.Skip(crs + (lf ? 1 : 0));
    if (!lf) lineNumber_ += static_cast<int>(crs) - 1;
  }
  return true;
}

// Whether the next line is a card's END, which no soft line break joins.
bool VcardReader::NextIsEnd() {
  constexpr std::string_view kEnd = "END:VCARD";
  for (std::size_t i = 0; i < kEnd.size(); ++i)
    if (std::toupper(input_.PeekAt(i)) != kEnd[i]) return false;
  const int after = input_.PeekAt(kEnd.size());
  return after < 0 || std::isspace(after);
}

// One content line with its folds joined: a line that begins with a blank
// continues the one before it (2.1 keeps the blank, 3.0 and 4.0 drop it),
// and so does the line after a QUOTED-PRINTABLE value's soft line break, a
// last '='. Whether a value is QUOTED-PRINTABLE is decided once, when the
// colon that ends its parameters is first seen, so that joining many lines
// looks at each byte once.
bool VcardReader::LogicalLine(Line& line, bool oldFolding) {
  line.text.clear();
  line.cut = false;
  char last = 0;
  if (!ReadPhysical(line, 0, last)) return false;
  line.number = lineNumber_;
  std::size_t scanned = 0, colon = std::string::npos;
  bool quoted = false, quotedPrintable = false;
  for (;;) {
    if (colon == std::string::npos) {
      colon = ValueColon(line.text, scanned, quoted);
      scanned = line.text.size();
      if (colon != std::string::npos)
        quotedPrintable = Upper(std::string_view(line.text).substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
    }
    const int next = input_.Peek();
    if (next == ' ' || next == '\t') {
      ReadPhysical(line, oldFolding ? 0 : 1, last);
    } else if (quotedPrintable && last == '=' && next >= 0 && !NextIsEnd()) {
      if (!line.cut && line.text.ends_with('=')) line.text.pop_back();
      ReadPhysical(line, 0, last);
    } else {
      return true;
    }
  }
}

void VcardReader::ReadCard(const Line& begin, VcardItem& item) {
  Vcard& card = item.card;
  card.number = ++cards_;
  card.line = begin.number;
  const std::string where = "card " + std::to_string(card.number) + " (line " + std::to_string(card.line) + ")";
  std::size_t kept = 0, unread = 0;
  bool ended = false, tooLarge = false;
  int depth = 1;
  Line line;
  while (LogicalLine(line, card.version == "2.1")) {
    // A nested card (an AGENT of 2.1) is passed over.
    if (IsLine(line.text, "BEGIN:VCARD")) {
      ++depth;
      continue;
    }
    if (IsLine(line.text, "END:VCARD")) {
      if (--depth > 0) continue;
      ended = true;
      break;
    }
    if (depth > 1 || Trimmed(line.text).empty() || tooLarge) continue;
    kept += line.text.size();
    if (kept > kMostCardBytes) {
      tooLarge = true;
      card.properties.clear();
      card.properties.shrink_to_fit();
      continue;
    }
    std::string problem;
    std::optional<VcardProperty> p = PropertyOf(line.text, line.number, problem);
    if (!p) {
      if (item.problems.size() < kProblemsTold)
        item.problems.push_back("card " + std::to_string(card.number) + ", line " + std::to_string(line.number) +
                                ": " + problem + ".");
      else
        ++unread;
      continue;
    }
    p->cut = line.cut;
    if (p->name == "VERSION" && card.version.empty()) card.version = Trimmed(p->value);
    card.properties.push_back(std::move(*p));
  }
  if (unread > 0)
    item.problems.push_back("card " + std::to_string(card.number) + ": and " + std::to_string(unread) +
                            " more lines that cannot be read.");
  if (!ended) {
    item.problems = {where + " has no END:VCARD."};
    return;
  }
  if (tooLarge) {
    item.problems = {where + " holds more than " + std::to_string(kMostCardBytes >> 20) +
                     " MiB of text, more than any client could hold."};
    return;
  }
  if (card.version.empty()) card.version = "3.0";
  if (card.version != "2.1" && card.version != "3.0" && card.version != "4.0")
    item.problems = {where + " is of VERSION " + card.version + "; the versions read are 2.1, 3.0 and 4.0."};
}

bool VcardReader::Next(VcardItem& item) {
  item = VcardItem{};
  Line line;
  int firstOutside = 0, lastOutside = 0;
  const auto outside = [&] {
    item.problems.push_back(firstOutside == lastOutside
                                ? "line " + std::to_string(firstOutside) +
                                      " stands outside a card (BEGIN:VCARD ... END:VCARD)."
                                : "lines " + std::to_string(firstOutside) + " to " + std::to_string(lastOutside) +
                                      " stand outside a card (BEGIN:VCARD ... END:VCARD).");
    return true;
  };
  if (pendingBegin_) {
    pendingBegin_ = false;
    item.isCard = true;
    ReadCard(begin_, item);
    return true;
  }
  while (LogicalLine(line, false)) {
    if (IsLine(line.text, "BEGIN:VCARD")) {
      if (firstOutside > 0) {
        // The text before this card is told first; the card comes next.
        begin_ = line;
        pendingBegin_ = true;
        return outside();
      }
      item.isCard = true;
      ReadCard(line, item);
      return true;
    }
    if (Trimmed(line.text).empty()) continue;
    if (firstOutside == 0) firstOutside = line.number;
    lastOutside = lineNumber_;
  }
  return firstOutside > 0 && outside();
}

bool LooksLikeVcards(std::string_view fileName, TextInput& input) {
  if (Lower(fileName).ends_with(".vcf")) return true;
  constexpr std::size_t kMostBlanks = 4096;
  std::size_t at = 0;
  while (at < kMostBlanks && input.PeekAt(at) >= 0 && std::isspace(input.PeekAt(at))) ++at;
  constexpr std::string_view kBegin = "BEGIN:VCARD";
  for (std::size_t i = 0; i < kBegin.size(); ++i)
    if (std::toupper(input.PeekAt(at + i)) != kBegin[i]) return false;
  return true;
}

}  // namespace exchange
