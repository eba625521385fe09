// The CSV reader on the shapes of table that spreadsheets and hands write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/csv.h"

namespace {

using exchange::CsvTable;
using exchange::ReadCsv;
using Rows = std::vector<std::vector<std::string>>;

// Keeps only the fields of each row, so a whole table compares with one nested list; blank, number
// and problem are left out and have to be checked apart.
Rows FieldsOf(const CsvTable& table) {
  Rows rows;
  for (const exchange::CsvRow& row : table.rows) rows.push_back(row.fields);
  return rows;
}

TEST(Csv, ReadsEveryLineEndAndQuotedFieldAndTheEmptyFieldAtTheEnd) {
  const struct {
    const char* what;
    std::string text;
    Rows rows;
  } cases[] = {
      {"CR LF, a last line without its end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"LF and CR", "a\nb\rc\r\n", {{"a"}, {"b"}, {"c"}}},
      {"an empty field after the last comma", "a,b,\r\n,\r\n", {{"a", "b", ""}, {"", ""}}},
      {"an empty field after a comma at the very end", "a,", {{"a", ""}}},
      {"quotes, commas and line breaks in quoted fields", "\"x\"\"y\",\"1,2\",\"l1\r\nl2\"\r\n\"\"\r\n",
       {{"x\"y", "1,2", "l1\r\nl2"}, {""}}},
      {"a byte-order mark", "\xEF\xBB\xBFName\r\n", {{"Name"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CsvTable table = ReadCsv(c.text);
    // Rows read before an error stay in the table, so matching fields alone would not show that
    // the text was read to its end.
    EXPECT_EQ(table.problem, "");
    EXPECT_EQ(FieldsOf(table), c.rows);
  }
}

TEST(Csv, AnEmptyLineIsBlankButAQuotedEmptyFieldIsNot) {
  const CsvTable table = ReadCsv("a\r\n\r\n\"\"\r\n");
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_FALSE(table.rows[0].blank);
  EXPECT_TRUE(table.rows[1].blank);
  EXPECT_FALSE(table.rows[2].blank);
  // The blank line counts as row 2, so the row after it is number 3.
  EXPECT_EQ(table.rows[2].number, 3);
}

TEST(Csv, AMalformedRowNamesItsRowAndFieldAndEndsTheTable) {
  const CsvTable quote = ReadCsv("a,b\r\n\"ok\",x\"y\r\nc,d\r\n");
  // Row 1 was complete before the error and stays; c,d is well formed but comes after it and is
  // not read.
  EXPECT_EQ(quote.rows.size(), 1u);
  // rfind from position 0 can match only at the start, so this tests a prefix and leaves the rest
  // of the message open.
  EXPECT_EQ(quote.problem.rfind("row 2, field 2: a double quote inside a field", 0), 0u) << quote.problem;
  EXPECT_EQ(ReadCsv("a,\"b\"c\r\n").problem, "row 1, field 2: text after the closing double quote of a quoted field");
  EXPECT_EQ(ReadCsv("a\r\n\"b\r\n").problem, "row 2, field 1: the quoted field has no closing double quote");
}

TEST(Csv, AFieldIsQuotedOnlyWhenItMustBe) {
  EXPECT_EQ(exchange::CsvField(" plain text "), " plain text ");
  EXPECT_EQ(exchange::CsvField("a,b"), "\"a,b\"");
  EXPECT_EQ(exchange::CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(exchange::CsvField("l1\r\nl2"), "\"l1\r\nl2\"");
  // Each field must survive writing and reading. The last one, two double quotes, is written as
  // six: both doubled, and a pair around them.
  for (const std::string field : {"a,b", "say \"hi\"", "l1\r\nl2", "\"\""})
    EXPECT_EQ(FieldsOf(ReadCsv(exchange::CsvField(field))), Rows{{field}}) << field;
}

}  // namespace
