// The CSV reader on the shapes of table that spreadsheets and hands write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/csv.h"
#include "exchange/text_input.h"

namespace {

using exchange::CsvReader;
using exchange::CsvRow;
using Rows = std::vector<std::vector<std::string>>;

// The outcome of one reading. rows holds the bare fields, so a test can compare them with a
// literal table; all holds the same rows, index for index, with their number and blank mark.
struct Table {
  Rows rows;
  std::vector<CsvRow> all;
  std::string problem;
  char separator = 0;
};

// Each stage draws on the one before it: the source gives bytes, the input gives UTF-8, and the
// reader gives rows. The three live until the last row is read, and the Table takes copies.
Table Read(const std::string& text) {
  exchange::StringSource source(text);
  exchange::TextInput input(source);
  CsvReader reader(input);
  Table table;
  // Asked before the first Next: the separator is known from the start, without a row having been
  // taken.
  table.separator = reader.Separator();
  for (CsvRow row; reader.Next(row);) {
    table.rows.push_back(row.fields);
    table.all.push_back(row);
  }
  // Next returns false at a broken row as well as at the end of the text, so only the problem,
  // asked after the loop, tells a whole table from one cut short.
  table.problem = reader.Problem();
  return table;
}

TEST(Csv, ReadsEveryLineEndAndQuotedFieldAndTheEmptyFieldAtTheEnd) {
  const struct {
    const char* what;
    std::string text;
    Rows rows;
  } cases[] = {
      {"CR LF, a last line without its end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"LF and CR", "a\nb\rc\r\n", {{"a"}, {"b"}, {"c"}}},
      {"CR CR LF, an old phone's line end, as one", "a,b\r\r\nc,d\r\r\n", {{"a", "b"}, {"c", "d"}}},
      {"an empty field after the last comma", "a,b,\r\n,\r\n", {{"a", "b", ""}, {"", ""}}},
      {"an empty field after a comma at the very end", "a,", {{"a", ""}}},
      {"quotes, commas and line breaks in quoted fields", "\"x\"\"y\",\"1,2\",\"l1\r\nl2\"\r\n\"\"\r\n",
       {{"x\"y", "1,2", "l1\r\nl2"}, {""}}},
      {"a byte-order mark", "\xEF\xBB\xBFName\r\n", {{"Name"}}},
      {"quotes inside a field that does not begin with one, as spreadsheets take them", "a,5\" disk,b\r\n",
       {{"a", "5\" disk", "b"}}},
      {"text after a closing quote is kept", "\"a\"b,c\r\n", {{"ab", "c"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Table table = Read(c.text);
    EXPECT_EQ(table.problem, "");
    EXPECT_EQ(table.rows, c.rows);
  }
}

// The separator from a first line "sep=X", else the one the header holds most.
TEST(Csv, TheSeparatorIsFoundFromTheHeaderOrASepLine) {
  const struct {
    const char* what;
    std::string text;
    char separator;
    Rows rows;
  } cases[] = {
    {"semicolons, with a decimal comma in a field", "Name;Amount\r\nAnn;3,75\r\n", ';', {{"Name", "Amount"}, {"Ann", "3,75"}}},
    {"tabs", "Name\tCity\r\nAnn\tRome, Italy\r\n", '\t', {{"Name", "City"}, {"Ann", "Rome, Italy"}}},
    {"a sep line, which is no row", "sep=;\r\nName;Company\r\nAnn;A, B\r\n", ';', {{"Name", "Company"}, {"Ann", "A, B"}}},
    {"separators inside quotes do not count", "\"a;b;c\",d\r\n", ',', {{"a;b;c", "d"}}},
    {"none: a comma", "Name\r\nAnn\r\n", ',', {{"Name"}, {"Ann"}}},
  };
  // The choice is made once for the whole text. With ';' chosen from the header, the comma in
  // "3,75" is plain text, and so is the one in "Rome, Italy" under tabs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Table table = Read(c.text);
    EXPECT_EQ(table.separator, c.separator);
    EXPECT_EQ(table.rows, c.rows);
  }
  EXPECT_EQ(Read("sep=;\r\nName\r\nAnn\r\n").all[0].number, 2) << "the sep line is row 1 of the file";
}

TEST(Csv, BlankRowsAreMarkedButAQuotedEmptyFieldIsNot) {
  const Table table = Read("a,b\r\n\r\n,,\r\n\"\",\r\n");
  // Blank rows are handed out, not skipped, so the numbers keep step with the file: the quoted
  // empty field on the fourth line is row 4.
  ASSERT_EQ(table.all.size(), 4u);
  EXPECT_FALSE(table.all[0].blank);
  EXPECT_TRUE(table.all[1].blank);
  EXPECT_TRUE(table.all[2].blank) << "a spreadsheet's row of separators only";
  EXPECT_FALSE(table.all[3].blank);
  EXPECT_EQ(table.all[3].number, 4);
}

TEST(Csv, AnUnclosedQuoteNamesItsRowAndFieldAndEndsTheTable) {
  const Table table = Read("a\r\nb,\"c\r\nd\r\n");
  // The quote opened in row 2 takes in "d" and its line end too. The half-read row is not handed
  // out, not even its finished first field "b".
  EXPECT_EQ(table.rows, Rows{{"a"}});
  EXPECT_EQ(table.problem,
            "row 2, field 2: the quoted field has no closing double quote, so the rest of the file is inside it");
}

// A row keeps what a client can use, whatever the table holds.
TEST(Csv, FieldsAndRowsAreKeptOnlyUpToTheirBounds) {
  const std::string huge(exchange::kMostFieldBytes + 10, 'x');
  const std::string text = "a,\"" + huge + "\"\r\n1,2,3,,x\r\n";
  exchange::StringSource source(text);
  exchange::TextInput input(source);
  CsvReader reader(input);
  // This bounds the fields kept, not the fields counted: of "1,2,3,,x" the row keeps "1" and "2",
  // count is still 5, and extraText tells that text stood beyond the second field.
  reader.KeepFields(2);
  CsvRow row;
  ASSERT_TRUE(reader.Next(row));
  EXPECT_EQ(row.fields[1].size(), exchange::kMostFieldBytes);
  // overlong runs parallel to fields. The ten bytes over the bound are read and dropped, so the
  // next Next begins at "1" and not in the middle of the long field.
  EXPECT_EQ(row.overlong, (std::vector<bool>{false, true}));
  ASSERT_TRUE(reader.Next(row));
  EXPECT_EQ(row.fields, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(row.count, 5u);
  EXPECT_TRUE(row.extraText);
}

TEST(Csv, AFieldIsQuotedOnlyWhenItMustBe) {
  // Spaces at either end are no reason for quotes; a comma, a double quote or a line break is.
  EXPECT_EQ(exchange::CsvField(" plain text "), " plain text ");
  EXPECT_EQ(exchange::CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(exchange::CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(exchange::CsvField("l1\r\nl2"), "\"l1\r\nl2\"");
  // The header "x" holds no separator, so the reader falls back to the comma that CsvField writes
  // for. The last case, a field of two double quotes, needs six: each one doubled, and a pair
  // around them.
  for (const std::string field : {"a,b", "say \"hi\"", "l1\r\nl2", "\"\""})
    EXPECT_EQ(Read("x\r\n" + exchange::CsvField(field)).rows[1], std::vector<std::string>{field}) << field;
}

// UTF-16 with its byte-order mark comes as UTF-8, in blocks of any size.
TEST(TextInput, Utf16WithItsMarkBecomesUtf8) {
  const std::string utf8 = "Name\r\nJ\xC3\xBCrgen \xF0\x9F\x98\x80\r\n";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  const std::u16string units = u"Name\r\nJ\u00fcrgen \U0001F600\r\n";
  for (const char16_t u : units) {
    // Each unit is written low byte first for one order and high byte first for the other: U+00FC
    // is FC 00 in le and 00 FC in be. U+1F600 is two units, a surrogate pair, and each is swapped
    // by itself.
    le += static_cast<char>(u & 0xFF), le += static_cast<char>(u >> 8);
    be += static_cast<char>(u >> 8), be += static_cast<char>(u & 0xFF);
  }
  for (const std::string& bytes : {le, be, "\xEF\xBB\xBF" + utf8, utf8}) {
    exchange::StringSource source(bytes);
    exchange::TextInput input(source);
    std::string read;
    // Get gives a byte as a number from 0 up and a negative one at the end. A byte such as C3 must
    // not come out negative, or the loop would stop in the middle of the text.
    for (int c; (c = input.Get()) >= 0;) read += static_cast<char>(c);
    EXPECT_EQ(read, utf8);
  }
  // A lone surrogate and a last odd byte are no characters.
  const std::string bytes("\xFF\xFE\x00\xD8" "a\x00" "b", 7);
  exchange::StringSource broken(bytes);
  exchange::TextInput input(broken);
  std::string read;
  for (int c; (c = input.Get()) >= 0;) read += static_cast<char>(c);
  // After the mark, 00 D8 is the high surrogate D800 with no low one behind it, 61 00 is "a", and
  // 62 is half a unit. Both broken pieces become U+FFFD, and the "a" after the surrogate is not
  // swallowed with it.
  EXPECT_EQ(read, "\xEF\xBF\xBD" "a\xEF\xBF\xBD");
  EXPECT_TRUE(input.BrokenUtf16());
}

TEST(TextInput, ATextIsUtf8WhenItIsElseWindows1252) {
  EXPECT_EQ(exchange::ImportedText("J\xC3\xBCrgen"), "J\xC3\xBCrgen");
  // FC cannot occur in UTF-8, so the whole text is taken as Windows-1252, where FC is ü and 80 is
  // the euro sign.
  EXPECT_EQ(exchange::ImportedText("J\xFCrgen \x80"), "J\xC3\xBCrgen \xE2\x82\xAC");
  // Windows-1252 leaves 81 undefined; it becomes the control character U+0081 instead of being
  // lost.
  EXPECT_EQ(exchange::ImportedText("\x81"), "\xC2\x81");
}

}  // namespace
