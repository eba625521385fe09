// The text helpers behind the program's lists, printouts and messages.
#include <gtest/gtest.h>

#include <string>

#include "services/fixed_width.h"
#include "services/text_format.h"

namespace {

using services::CopyFixedWidth;
using services::Format;

// A width is only a minimum: "123456789" keeps its nine characters in %8s, while a precision does
// cut, as %.3s shows. The zero flag fills texts too, so the six characters of "1/2/93" get two
// zeros in %08s.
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

// Exact halves round to the even digit: -0.125 gives -0.12, 2.25 gives 2.2 and 12.5 gives 12.
// These values are exact in binary, so the tie is a real one.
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

// The source ends at the first CR, LF or NUL, and what is left is then cut or filled with spaces,
// so each result is exactly as long as the width.
TEST(CopyFixedWidth, TakesTheFirstLineCutOrFilledToTheWidth) {
  struct Case {
    std::string source;
    int width;
    std::string want;
  };
  // The NUL row passes the length 9 because a plain literal would end at its NUL.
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

}  // namespace
