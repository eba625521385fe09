#include "exchange/client_record_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "store/client_fields.h"
#include "text/quotes.h"
#include "text/utf8.h"
#include "text/windows_1252.h"

namespace exchange {
namespace {

// The first character of `utf8`, valid UTF-8, that Windows-1252 cannot hold,
// as "“X” (U+XXXX)", in the locale's quotation marks.
std::string FirstUnheld(const std::string& utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t begin = at;
    const long code = text::NextCodePoint(utf8, at);
    if (code < 0) return {};
    if (text::Windows1252Byte(static_cast<char32_t>(code)) < 0) {
      char number[16];
      std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
      return text::DoubleQuoted(utf8.substr(begin, at - begin)) + " (" + number + ")";
    }
  }
  return {};
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What keeps `utf8` out of a field of `width` bytes, or empty; `ansi`
// becomes its bytes when nothing does.
std::string Problem(std::size_t field, const std::string& utf8, std::size_t width, std::string& ansi) {
  // Text of ASCII alone, most of every file, is its own Windows-1252.
  const bool ascii = IsAscii(utf8);
  if (!ascii && !text::IsUtf8(utf8)) return "is no valid UTF-8 (save the file as UTF-8)";
  if (utf8.find('\0') != std::string::npos) return "holds a NUL character, which no field can hold";
  if (field != kNotes && FindLineBreak(utf8) != std::string::npos)
    return "holds a line break, which only Notes can hold";
  if (ascii) {
    ansi = utf8;
  } else if (std::optional<std::string> converted = text::Utf8ToAnsi(utf8)) {
    ansi = std::move(*converted);
  } else {
    return "holds " + FirstUnheld(utf8) + ", which Windows-1252 cannot hold";
  }
  if (ansi.size() > width - 1)
    return "is " + std::to_string(ansi.size()) + " characters long; the field holds " + std::to_string(width - 1);
  if ((field == kName || field == kCompany) && ansi.starts_with(store::kDeletedClientMark))
    return "begins with \"~\", which marks a deleted client in the client file";
  return {};
}

}  // namespace

bool ClientOfTexts(const ClientTexts& texts, const std::string& place, store::ClientRecord& client,
                   std::vector<std::string>& problems) {
  // Zero bytes in place, with no record copied over it.
  for (const std::span<char> field : store::ClientFields(client)) std::fill(field.begin(), field.end(), '\0');
  client.Index = 0;
  bool whole = true;
  std::string ansi;
  const std::string notes = WithCrLf(texts[kNotes]);
  for (std::size_t f = 0; f < kClientFieldCount; ++f) {
    const std::span<char> to = store::ClientFields(client)[f];
    const std::string& utf8 = f == kNotes ? notes : texts[f];
    if (const std::string problem = Problem(f, utf8, to.size(), ansi); !problem.empty()) {
      problems.push_back(place + ", " + std::string(kClientFieldNames[f]) + ": " + problem + ".");
      whole = false;
      continue;
    }
    ansi.copy(to.data(), ansi.size());
  }
  return whole;
}

ClientTexts TextsOfClient(const store::ClientRecord& client) {
  ClientTexts texts;
  for (std::size_t f = 0; f < kClientFieldCount; ++f) {
    const std::span<const char> field = store::ClientFields(client)[f];
    texts[f] = text::AnsiToUtf8(std::string_view(field.data(), strnlen(field.data(), field.size())));
  }
  return texts;
}

}  // namespace exchange
