#pragma once
// Windows-1252, the character set of the program's texts, and the one
// converter between it and Unicode: UTF-8 for the terminal, other programs'
// files and a settings file saved by a UTF-8 editor, and character by
// character for the windowing layer's Qt strings.
//
// Bytes 0x80 to 0x9F carry the characters of the table below; every other
// byte is the Latin-1 character of its value. The code page leaves five
// bytes undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Bytes 0x80 to 0x9F; the five undefined ones map to the C1 control of the
// same value, so that every byte survives a round trip.
inline constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr bool IsUndefinedWindows1252Byte(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// The character of a byte; an undefined byte gives the C1 control of its value.
constexpr char16_t Windows1252Character(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80u] : static_cast<char16_t>(byte);
}

// The byte of a character, or -1 when Windows-1252 has none for it.
constexpr int Windows1252Byte(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i)
    if (kWindows1252High[static_cast<std::size_t>(i)] == u) return 0x80 + i;
  return -1;
}

// What becomes of an undefined byte on its way to UTF-8: the C1 control of
// its value (the program's own texts, which may hold any byte), or nothing
// for the whole text (a file of another program that names the charset).
enum class UndefinedBytes { kAsControls, kRefused };

// What becomes of a character that Windows-1252 has no byte for: '?' (one
// for each character, whatever its UTF-8 length), or nothing for the whole text.
enum class UnheldCharacters { kAsQuestionMarks, kRefused };

// Windows-1252 `bytes` as UTF-8.
std::optional<std::string> Windows1252ToUtf8(std::string_view bytes, UndefinedBytes undefined);

// UTF-8 `utf8` as Windows-1252 bytes; nothing when it is no valid UTF-8 (an
// overlong form, a surrogate, a code point past U+10FFFF or a broken
// sequence) and, with kRefused, when it holds a character without a byte.
// A byte-order mark is a character like any other.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8, UnheldCharacters unheld);

// The program's texts as UTF-8 for the terminal and for files meant for
// other programs: every byte, the undefined ones as C1 controls.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 text (a command's argument, a field of an imported file) in
// Windows-1252; a byte-order mark at its start is passed over. Nothing when
// it holds a character that Windows-1252 has no byte for, or is no valid UTF-8.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);

}  // namespace text
