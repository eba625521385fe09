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

// A line that begins with white space continues the one before it, so it
// is never a card's BEGIN or END, whatever text a fold put there.
bool IsLine(std::string_view line, std::string_view upper) {
  return !line.starts_with(' ') && !line.starts_with('\t') && Upper(Trimmed(line)) == upper;
}

struct PhysicalLine {
  std::string_view text;
  int number = 0;
};

std::vector<PhysicalLine> LinesOf(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<PhysicalLine> lines;
  std::size_t from = 0;
  int number = 1;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back({text.substr(from, i - from), number++});
    if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    from = i + 1;
  }
  if (!lines.empty() && lines.back().text.empty()) lines.pop_back();
  return lines;
}

// Where the name and parameters of a content line end: its first colon
// outside double quotes.
std::size_t ValueColon(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

bool IsQuotedPrintable(std::string_view line) {
  const std::size_t colon = ValueColon(line);
  return Upper(line.substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
}

// Parts of `s` at `separator` outside double quotes.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  std::size_t from = 0;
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
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  if (name.empty()) {
    problem = "a property without a name";
    return std::nullopt;
  }
  p.name = Upper(name);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::size_t equals = parts[i].find('=');
    VcardParameter parameter;
    parameter.name = equals == std::string_view::npos ? "TYPE" : Upper(Trimmed(parts[i].substr(0, equals)));
    const std::string_view values = equals == std::string_view::npos ? parts[i] : parts[i].substr(equals + 1);
    // 4.0 quotes a list (TYPE="work,voice"); each value counts alone.
    std::string unquoted(values);
    std::erase(unquoted, '"');
    for (const std::string_view v : Split(unquoted, ',')) parameter.values.emplace_back(Trimmed(v));
    // A bare ENCODING or CHARSET word of 2.1 names its parameter by its value.
    if (equals == std::string_view::npos && Upper(parts[i]) == "QUOTED-PRINTABLE") parameter.name = "ENCODING";
    p.parameters.push_back(std::move(parameter));
  }
  const std::string_view value = line.substr(colon + 1);
  p.value = p.Has("ENCODING", "quoted-printable") ? FromQuotedPrintable(value) : std::string(value);
  return p;
}

class CardReader {
 public:
  explicit CardReader(std::vector<PhysicalLine> lines) : lines_(std::move(lines)) {}

  VcardFile Read() {
    while (at_ < lines_.size()) {
      const PhysicalLine& line = lines_[at_];
      if (IsLine(line.text, "BEGIN:VCARD")) {
        ReadCard();
      } else {
        if (!Trimmed(line.text).empty())
          file_.problems.push_back("line " + std::to_string(line.number) + " stands outside a card (BEGIN:VCARD ... END:VCARD).");
        ++at_;
      }
    }
    return std::move(file_);
  }

 private:
  // The card from its BEGIN line at at_ to its END line, nested cards (an
  // AGENT of 2.1) passed over.
  void ReadCard() {
    Vcard card;
    card.number = static_cast<int>(file_.cards.size()) + 1 + failed_;
    card.line = lines_[at_].number;
    const std::size_t begin = ++at_;
    std::size_t end = begin;
    for (int depth = 1; end < lines_.size(); ++end) {
      if (IsLine(lines_[end].text, "BEGIN:VCARD")) ++depth;
      if (IsLine(lines_[end].text, "END:VCARD") && --depth == 0) break;
    }
    const std::string where = "card " + std::to_string(card.number) + " (line " + std::to_string(card.line) + ")";
    if (end == lines_.size()) {
      file_.problems.push_back(where + " has no END:VCARD.");
      ++failed_;
      at_ = end;
      return;
    }
    at_ = end + 1;
    for (std::size_t i = begin; i < end; ++i)
      if (card.version.empty() && Upper(Trimmed(lines_[i].text)).starts_with("VERSION:"))
        card.version = Trimmed(Trimmed(lines_[i].text).substr(8));
    if (card.version.empty()) card.version = "3.0";
    if (card.version != "2.1" && card.version != "3.0" && card.version != "4.0") {
      file_.problems.push_back(where + " is of VERSION " + card.version + "; the versions read are 2.1, 3.0 and 4.0.");
      ++failed_;
      return;
    }
    const std::size_t before = file_.problems.size();
    int depth = 0;
    for (std::size_t i = begin; i < end;) {
      const int number = lines_[i].number;
      std::string line(lines_[i++].text);
      for (;;) {
        if (i < end && !lines_[i].text.empty() && (lines_[i].text[0] == ' ' || lines_[i].text[0] == '\t')) {
          // 2.1 keeps the white space that folds a line; 3.0 and 4.0 drop it.
          line += lines_[i++].text.substr(card.version == "2.1" ? 0 : 1);
        } else if (i < end && line.ends_with('=') && IsQuotedPrintable(line)) {
          line.pop_back();
          line += lines_[i++].text;
        } else {
          break;
        }
      }
      if (IsLine(line, "BEGIN:VCARD")) ++depth;
      if (IsLine(line, "END:VCARD")) --depth;
      if (depth > 0 || IsLine(line, "END:VCARD") || Trimmed(line).empty()) continue;
      std::string problem;
      if (std::optional<VcardProperty> p = PropertyOf(line, number, problem)) {
        card.properties.push_back(std::move(*p));
      } else {
        file_.problems.push_back("card " + std::to_string(card.number) + ", line " + std::to_string(number) + ": " +
                                 problem + ".");
      }
    }
    if (file_.problems.size() > before) {
      ++failed_;
      return;
    }
    file_.cards.push_back(std::move(card));
  }

  std::vector<PhysicalLine> lines_;
  std::size_t at_ = 0;
  int failed_ = 0;
  VcardFile file_;
};

}  // namespace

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

VcardFile ReadVcards(std::string_view text) { return CardReader(LinesOf(text)).Read(); }

bool LooksLikeVcards(std::string_view fileName, std::string_view text) {
  if (Lower(fileName).ends_with(".vcf")) return true;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return Upper(Trimmed(text).substr(0, 11)) == "BEGIN:VCARD";
}

}  // namespace exchange
