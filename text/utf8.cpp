/*
 * Decodes by lead byte, continuation bytes and a final range check; validation is the same
 * decoding run to the end of the text.
 */
#include "text/utf8.h"

namespace text {

// `at` must be below utf8.size(), since the lead byte is read unchecked.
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
  // The bytes C0 AF pass the bit tests but give 0x2F, below the two-byte least of 0x80, so they
  // are refused.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  at += length;
  return static_cast<long>(code);
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();)
    if (NextCodePoint(text, at) < 0) return false;
  return true;
}

}  // namespace text
