// The one converter between Windows-1252 and UTF-8, checked byte by byte
// against the system's converter (iconv), which the settings reader and the
// vCard reader used before it and whose answers they keep.
#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

#include "text/windows_1252.h"

namespace {

using text::UndefinedBytes;
using text::UnheldCharacters;

std::optional<std::string> Iconv(std::string_view bytes, const char* to, const char* from) {
  const iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(bytes), out(bytes.size() * 4 + 4, '\0');
  char* inAt = in.data();
  char* outAt = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  const bool done = ::iconv(cd, &inAt, &inLeft, &outAt, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
  ::iconv_close(cd);
  if (!done) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

bool IconvReadsAsUtf8(std::string_view bytes) { return Iconv(bytes, "UTF-32LE", "UTF-8").has_value(); }

TEST(Windows1252, EveryByteReadsAsTheSystemReadsItAndComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    all += byte;
    SCOPED_TRACE(b);
    const std::optional<std::string> strict = text::Windows1252ToUtf8(byte, UndefinedBytes::kRefused);
    EXPECT_EQ(strict, Iconv(byte, "UTF-8", "WINDOWS-1252"));
    EXPECT_EQ(!strict, text::IsUndefinedWindows1252Byte(static_cast<unsigned char>(b)));

    const std::optional<std::string> utf8 = text::Windows1252ToUtf8(byte, UndefinedBytes::kAsControls);
    ASSERT_TRUE(utf8);
    // An undefined byte becomes the C1 control of its value, U+0081 to U+009D.
    EXPECT_EQ(*utf8, strict ? *strict : "\xC2" + byte);
    EXPECT_EQ(text::Utf8ToWindows1252(*utf8, UnheldCharacters::kRefused), byte);
    EXPECT_EQ(text::AnsiToUtf8(byte), *utf8);
  }
  EXPECT_EQ(text::Utf8ToAnsi(text::AnsiToUtf8(all)), all);
}

TEST(Windows1252, TheCharactersOfTheHighBytes) {
  struct Case {
    std::string_view bytes, utf8;
  };
  const Case cases[] = {
      {"\x80", "\xE2\x82\xAC"},           // €
      {"\x8A\x9A", "\xC5\xA0\xC5\xA1"},   // Š š
      {"\x91\x92\x93\x94", "\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"},  // ‘ ’ “ ”
      {"\x96\x97", "\xE2\x80\x93\xE2\x80\x94"},  // – —
      {"\x9F", "\xC5\xB8"},                // Ÿ
      {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},  // no-break space, é, ÿ as in Latin-1
      {std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text::Windows1252ToUtf8(c.bytes, UndefinedBytes::kRefused), c.utf8) << c.bytes;
    EXPECT_EQ(text::Utf8ToWindows1252(c.utf8, UnheldCharacters::kRefused), c.bytes) << c.bytes;
  }
  // One undefined byte refuses the whole text; as controls, the rest is kept.
  EXPECT_EQ(text::Windows1252ToUtf8("Caf\xE9 \x90", UndefinedBytes::kRefused), std::nullopt);
  EXPECT_EQ(text::Windows1252ToUtf8("Caf\xE9 \x90", UndefinedBytes::kAsControls), "Caf\xC3\xA9 \xC2\x90");
}

TEST(Windows1252, TextThatIsNoUtf8IsRefusedAsTheSystemRefusesIt) {
  const std::string_view invalid[] = {
      "\x80",                   // a continuation byte alone
      "caf\xE9",                // Windows-1252, not UTF-8
      "\xC3",                   // cut short
      "\xE2\x82",               // cut short
      "\xC3(",                  // no continuation
      "\xC0\x80",               // overlong NUL
      "\xC1\x81",               // overlong 'A'
      "\xE0\x80\xAF",           // overlong '/'
      "\xF0\x82\x82\xAC",       // overlong €
      "\xED\xA0\x80",           // a surrogate
      "\xED\xBF\xBF",           // a surrogate
      "\xF4\x90\x80\x80",       // past U+10FFFF
      "\xF5\x80\x80\x80",       // past U+10FFFF
      "\xF8\x88\x80\x80\x80",   // five bytes
      "\xFE",
      "\xFF",
  };
  for (std::string_view utf8 : invalid) {
    SCOPED_TRACE(utf8);
    EXPECT_FALSE(IconvReadsAsUtf8(utf8));
    EXPECT_EQ(text::Utf8ToWindows1252(utf8, UnheldCharacters::kAsQuestionMarks), std::nullopt);
    EXPECT_EQ(text::Utf8ToWindows1252(utf8, UnheldCharacters::kRefused), std::nullopt);
    EXPECT_EQ(text::Utf8ToAnsi(utf8), std::nullopt);
  }
}

TEST(Windows1252, CharactersOutsideTheSetBecomeQuestionMarksOrRefuseTheText) {
  struct Case {
    std::string_view utf8;
    std::string_view withQuestionMarks;
  };
  const Case cases[] = {
      {"\xCE\xA9mega", "?mega"},               // Ω
      {"a \xE2\x86\x92 b", "a ? b"},           // an arrow
      {"\xF0\x9F\x98\x80!", "?!"},             // four bytes, one character, one '?'
      {"\xF4\x8F\xBF\xBF", "?"},               // U+10FFFF
      {"\xEF\xBF\xBE", "?"},                   // U+FFFE, a noncharacter but valid
      {"\xEF\xBF\xBD", "?"},                   // U+FFFD, the replacement character
      {"\xC2\x80", "?"},                       // U+0080: byte 0x80 is the euro sign
      {"\xC5\x81", "?"},                       // Ł, beside Š and Œ in Unicode but not here
      {"\xEF\xBB\xBFx", "?x"},                 // a byte-order mark is a character here
      {"x\xE2\x82\xAC\xC2\x9D", "x\x80\x9D"},  // €, and U+009D back to its undefined byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_TRUE(IconvReadsAsUtf8(c.utf8));
    EXPECT_EQ(text::Utf8ToWindows1252(c.utf8, UnheldCharacters::kAsQuestionMarks), c.withQuestionMarks);
    const bool held = c.withQuestionMarks.find('?') == std::string_view::npos;
    EXPECT_EQ(text::Utf8ToWindows1252(c.utf8, UnheldCharacters::kRefused).has_value(), held);
  }
}

TEST(Windows1252, CommandTextsPassOverALeadingByteOrderMarkOnly) {
  EXPECT_EQ(text::Utf8ToAnsi("\xEF\xBB\xBF" "Caf\xC3\xA9"), "Caf\xE9");
  EXPECT_EQ(text::Utf8ToAnsi("\xEF\xBB\xBF"), "");
  EXPECT_EQ(text::Utf8ToAnsi("Caf\xC3\xA9\xEF\xBB\xBF"), std::nullopt);
  EXPECT_EQ(text::Utf8ToAnsi("\xEF\xBB\xBF\xEF\xBB\xBF"), std::nullopt);
  EXPECT_EQ(text::Utf8ToAnsi("\xCE\xA9"), std::nullopt);
  EXPECT_EQ(text::Utf8ToAnsi(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
