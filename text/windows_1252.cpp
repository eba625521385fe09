#include "text/windows_1252.h"

namespace text {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

// The code point of the UTF-8 sequence at `at`, moving `at` past it; -1
// when no valid sequence starts there.
long NextCodePoint(std::string_view utf8, std::size_t& at) {
  const auto b = static_cast<unsigned char>(utf8[at]);
  std::size_t length = 0;
  char32_t code = 0, least = 0;
  if (b < 0x80) {
    ++at;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    length = 2, code = b & 0x1Fu, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3, code = b & 0x0Fu, least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4, code = b & 0x07u, least = 0x10000;
  } else {
    return -1;
  }
  if (at + length > utf8.size()) return -1;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(utf8[at + k]);
    if ((c & 0xC0) != 0x80) return -1;
    code = (code << 6) | (c & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  at += length;
  return static_cast<long>(code);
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
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  return Utf8ToWindows1252(utf8, UnheldCharacters::kRefused);
}

}  // namespace text
