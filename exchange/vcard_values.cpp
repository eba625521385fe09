/*
 * Reads and writes vCard values with functions that share no state. On reading, a structured value
 * is parted at its unescaped separators first and each part is unescaped afterwards, so an escaped
 * semicolon or comma never splits a value. On writing, VcardEscaped has to run before VcardFolded,
 * since it would turn the CR LF of a fold into \n. Charset conversion stands apart and gives no
 * partial text.
 */
#include "exchange/vcard_values.h"

#include <iconv.h>

#include <cctype>
#include <algorithm>
#include <cerrno>

#include "text/windows_1252.h"

namespace exchange {
namespace {

// The character a backslash escapes, or 0 when it escapes none.
char Unescaped(char c, std::string_view version) {
  switch (c) {
    case '\\':
    case ',':
    case ';':
      return c;
    case 'n':
    case 'N':
      // In 2.1 the backslash stays, so C:\new reads as written.
      return version == "2.1" ? 0 : '\n';
    default:
      return 0;
  }
}

// Whether a charset is Windows-1252 under one of the names the system's
// converter knows it by.
bool IsWindows1252(std::string_view charset) {
  std::string name(charset);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "windows-1252" || name == "cp1252" || name == "ms-ansi";
}

}  // namespace

std::string VcardText(std::string_view value, std::string_view version) {
  std::string text;
  text.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end, or before a character it does not escape, stays in the text.
    const char c = i + 1 < value.size() && value[i] == '\\' ? Unescaped(value[i + 1], version) : 0;
    if (c != 0) {
      text += c;
      ++i;
    } else {
      text += value[i];
    }
  }
  return text;
}

namespace {

// The parts are views into value, which must outlive them. An empty value gives one empty part;
// a;b; gives three, the last one empty.
std::vector<std::string_view> Parted(std::string_view value, char at) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\') {
      ++i;  // the escaped character is no separator
    } else if (value[i] == at) {
      parts.push_back(value.substr(from, i - from));
      from = i + 1;
    }
  }
  parts.push_back(value.substr(std::min(from, value.size())));
  return parts;
}

}  // namespace

std::vector<std::string_view> VcardRawComponents(std::string_view value) { return Parted(value, ';'); }

std::vector<std::string> VcardComponents(std::string_view value, std::string_view version) {
  std::vector<std::string> components;
  for (const std::string_view c : Parted(value, ';')) components.push_back(VcardText(c, version));
  return components;
}

// Needs a component with its escapes kept, as from VcardRawComponents: once unescaped, a\,b is a,b
// and would part in two.
std::vector<std::string> VcardListValues(std::string_view component, std::string_view version) {
  std::vector<std::string> values;
  for (const std::string_view v : Parted(component, ',')) values.push_back(VcardText(v, version));
  return values;
}

std::string VcardEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ',' || c == ';') {
      escaped += '\\';
      escaped += c;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string VcardFolded(std::string_view line) {
  constexpr std::size_t kMostOctets = 75;
  std::string folded;
  std::size_t room = kMostOctets;
  while (line.size() > room) {
    std::size_t cut = room;
    // Back to the first byte of a UTF-8 character; bytes that are no UTF-8
    // are cut where they stand.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    // With continuation bytes all the way back, a cut of 0 would take nothing off the line and the
    // loop would never end.
    if (cut == 0) cut = room;
    folded.append(line.substr(0, cut));
    folded += "\r\n ";
    line.remove_prefix(cut);
    // The blank opening a continuation line counts towards the 75, so 160 ASCII octets fold into
    // 75, 74 and 11.
    room = kMostOctets - 1;
  }
  folded.append(line);
  return folded + "\r\n";
}

std::optional<std::string> ToUtf8(std::string_view bytes, const std::string& charset) {
  // The five bytes Windows-1252 leaves undefined make the value no text, as
  // they do for the system's converter.
  if (IsWindows1252(charset)) return text::Windows1252ToUtf8(bytes, text::UndefinedBytes::kRefused);
  const iconv_t cd = ::iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 4 + 4, '\0');
  std::string in(bytes);
  char* from = in.data();
  std::size_t fromLeft = in.size();
  char* to = out.data();
  std::size_t toLeft = out.size();
  const std::size_t done = ::iconv(cd, &from, &fromLeft, &to, &toLeft);
  ::iconv_close(cd);
  // A bad or incomplete sequence, or a full output buffer, refuses the whole value.
  if (done == static_cast<std::size_t>(-1) || fromLeft != 0) return std::nullopt;
  out.resize(out.size() - toLeft);
  return out;
}

}  // namespace exchange
