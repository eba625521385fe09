// The text helpers behind the program's lists, printouts and messages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/amount_text.h"
#include "text/fixed_width.h"
#include "text/text_format.h"
#include "text/text_line.h"

namespace {

using text::ColumnLine;
using text::CopyFixedWidth;
using text::Format;
using text::TakeTextLine;

TEST(Format, PadsTextsWithZerosAndNeverCutsThem) {
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      {Format(" %08s  #%8s  %s", "1/2/93", "1234", "Acme"), " 001/2/93  #    1234  Acme"},
      {Format("%08s", "12/25/93"), "12/25/93"},
      {Format("%02s-%02s", "3", ""), "03-00"},
      {Format("%8s|%-6s|", "123456789", "ab"), "123456789|ab    |"},
      {Format("%.3s", "abcdef"), "abc"},
      {Format("%c%s%c", '"', "555-0101", '"'), "\"555-0101\""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, NumbersFollowTheCLibrary) {
  struct Case {
    std::string got, want;
  };
  const Case cases[] = {
      {Format("$%3.2f", 0.5f), "$0.50"},
      {Format("%3.2f", 1234.5), "1234.50"},
      {Format(" %s $%7s", "x", Format("%3.2f", 12.5f)), " x $  12.50"},
      {Format("%s $% 5.2f", "Total", 3.5), "Total $ 3.50"},
      {Format("%3.2f|%08.2f|%-7.1f|%+.0f", -0.125, -3.5, 2.25, 12.5), "-0.12|-0003.50|2.2    |+12"},
      {Format("%3.2f", 10000.0f), "10000.00"},
      {Format("Page %i of %d", 2, -3), "Page 2 of -3"},
      {Format("%05i|%-4d|%+d|%x", 42, 7, 5, 255), "00042|7   |+5|ff"},
      {Format("Error #%i", static_cast<short>(-2)), "Error #-2"},
      {Format("100%% %s"), "100% "},  // a missing argument prints as empty
      {Format("%i and %s", "text", 3), "0 and "},  // the wrong kind prints as empty or zero
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CopyFixedWidth, TakesTheFirstLineCutOrFilledToTheWidth) {
  struct Case {
    std::string source;
    int width;
    std::string want;
  };
  const Case cases[] = {
      {"Acme", 6, "Acme  "},
      {"A long company name", 6, "A long"},
      {"two\r\nlines", 6, "two   "},
      {"lf\nonly", 4, "lf  "},
      {std::string("nul\0after", 9), 6, "nul   "},
      {"", 3, "   "},
      {"exact", 5, "exact"},
  };
  for (const Case& c : cases) EXPECT_EQ(CopyFixedWidth(c.source, c.width), c.want) << c.source;
}

TEST(ColumnLine, GivesWhatTheFormatAndFixedWidthGive) {
  struct Case {
    std::string built, want;
  };
  const Case cases[] = {
      {ColumnLine().Text(" ").Right("1/2/93", 8, '0').Text("  #").Right("1234", 8).String(),
       Format(" %08s  #%8s", "1/2/93", "1234")},
      {ColumnLine().Right("123456789", 8).Text("|").Left("ab", 6).Text("|").Left("toolong", 3).String(),
       Format("%8s|%-6s|%-3s", "123456789", "ab", "toolong")},
      {ColumnLine().Right("3", 2, '0').Text("-").Right("", 2, '0').String(), Format("%02s-%02s", "3", "")},
      {ColumnLine().Fixed("two\r\nlines", 6).Fixed("A long company name", 6).Fixed(std::string("n\0x", 3), 2).String(),
       CopyFixedWidth("two\r\nlines", 6) + CopyFixedWidth("A long company name", 6) + CopyFixedWidth("n", 2)},
      // Past its capacity a line leaves the rest out.
      {ColumnLine().Right("end", ColumnLine::kCapacity + 10).String(), std::string(ColumnLine::kCapacity, ' ')},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.want);
}

TEST(TakeTextLine, CutsAtALateBlankElseWithAHyphen) {
  const std::string a50(50, 'a'), b9(9, 'b'), c60(60, 'c');
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 55, {""}},
      {"Short\r\nline", 55, {"Short\r\nline"}},  // a short text keeps its line breaks
      {std::string(55, 'x'), 55, {std::string(55, 'x')}},
      {a50 + " " + b9, 55, {a50, b9}},  // a blank at index 50
      {c60, 55, {std::string(52, 'c') + "-", std::string(8, 'c')}},
      {std::string(44, 'd') + " " + std::string(20, 'e'), 55,  // a blank at 44 is too early
       {std::string(44, 'd') + " " + std::string(7, 'e') + "-", std::string(13, 'e')}},
      {std::string(45, 'd') + " " + std::string(20, 'e'), 55, {std::string(45, 'd'), std::string(20, 'e')}},
      {std::string(54, 'f') + " " + std::string(3, 'g'), 55, {std::string(54, 'f'), "ggg"}},
      {std::string(30, 'h') + "\r\n" + std::string(30, 'i'), 55,  // breaks in a long text become blanks
       {std::string(30, 'h') + "  " + std::string(20, 'i') + "-", std::string(10, 'i')}},
      {std::string(60, 'j') + " " + std::string(20, 'k'), 70, {std::string(60, 'j'), std::string(20, 'k')}},
      {std::string(59, 'l') + " " + std::string(20, 'm'), 70,
       {std::string(59, 'l') + " " + std::string(7, 'm') + "-", std::string(13, 'm')}},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    std::vector<std::string> lines;
    bool more = true;
    while (more && lines.size() < 10) {
      std::string line;
      more = TakeTextLine(text, line, c.width);
      lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

// What a person types for an amount, and what it is read as: nothing
// where the text is no amount, so that the caller says so.
TEST(ReadAmount, ReadsAmountsAsAPersonTypesThem) {
  struct Case {
    const char* typed;
    std::optional<float> amount;
  };
  const std::optional<float> none;
  const Case cases[] = {
      // plain numbers, as the C conversion reads them
      {"12.5", 12.5f}, {"   7", 7.0f}, {"7   ", 7.0f}, {"\t7.25\t", 7.25f}, {"+.5", 0.5f}, {"12.", 12.0f},
      {"-3.25", -3.25f}, {"1e2", 100.0f}, {"2.5E-1", 0.25f}, {"0", 0.0f}, {"3.4e38", 3.4e38f}, {"1e-50", 0.0f},
      // a dollar sign before the number, a sign on either side of it
      {"$12450.00", 12450.0f}, {"$ 12", 12.0f}, {"-$5", -5.0f}, {"$-5", -5.0f}, {" $1,250.00 ", 1250.0f},
      // thousands separators
      {"12,450.00", 12450.0f}, {"1,234,567.5", 1234567.5f}, {"1.234.567", 1234567.0f}, {"12,450", 12450.0f},
      // a decimal comma where it cannot separate thousands
      {"3,75", 3.75f}, {"12,50", 12.5f}, {"1.234,50", 1234.5f}, {",5", 0.5f}, {"1234,567", 1234.567f},
      {"1,2345", 1.2345f},
      // no amount typed
      {"", 0.0f}, {"   ", 0.0f},
      // not amounts
      {"abc", none}, {"-3.25x", none}, {"2x", none}, {"$", none}, {".", none}, {"-", none}, {"0x10", none},
      {"- 5", none}, {"12$", none}, {"1,2,3", none}, {"12,45,0", none}, {"1.234,5.6", none}, {"1,234.5,6", none},
      {"1.2.3", none}, {"1e", none}, {"1e+", none}, {"e5", none}, {"5 5", none}, {"$$5", none}, {"--5", none},
      // no NaN, no infinity, nothing beyond a float
      {"nan", none}, {"-nan", none}, {"inf", none}, {"-Infinity", none}, {"1e39", none}, {"-3.5e38", none},
      {"1e400", none},
  };
  for (const Case& c : cases) EXPECT_EQ(text::ReadAmount(c.typed), c.amount) << '"' << c.typed << '"';
}

}  // namespace
