/*
 * Converts whole texts between Windows-1252 and UTF-8, one character at a time through the
 * header's table. The two general converters take a policy for what has no counterpart; the Ansi
 * pair fixes that policy for its callers. A refusal drops the output built so far.
 */
#include "text/windows_1252.h"

#include "text/utf8.h"

namespace text {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Three bytes are the longest form needed, as the table holds 16-bit values without surrogates:
// byte 0x80 is U+20AC and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

std::optional<std::string> Windows1252ToUtf8(std::string_view bytes, UndefinedBytes undefined) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (undefined == UndefinedBytes::kRefused && IsUndefinedWindows1252Byte(b)) return std::nullopt;
    AppendUtf8(out, Windows1252Character(b));
  }
  return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8, UnheldCharacters unheld) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const long code = NextCodePoint(utf8, at);
    if (code < 0) return std::nullopt;
    const int byte = Windows1252Byte(static_cast<char32_t>(code));
    if (byte < 0 && unheld == UnheldCharacters::kRefused) return std::nullopt;
    out += static_cast<char>(byte < 0 ? '?' : byte);
  }
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  // Never nothing: every byte has its character here.
  return *Windows1252ToUtf8(ansi, UndefinedBytes::kAsControls);
}

std::optional<std::string> Utf8ToAnsi(std::string_view utf8) {
  // U+FEFF has no Windows-1252 byte, so a mark left in place would make kRefused reject the whole
  // text.
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  return Utf8ToWindows1252(utf8, UnheldCharacters::kRefused);
}

}  // namespace text
