#pragma once
// Tables as RFC 4180 has them: fields parted by commas, a field in double
// quotes when it holds a comma, a quote ("" inside) or a line break; rows
// ending in CR LF, LF or CR. A UTF-8 byte-order mark at the start is passed
// over.
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

struct CsvRow {
  std::vector<std::string> fields;
  int number = 0;      // counted from 1, as a spreadsheet numbers its rows
  bool blank = false;  // an empty line: one empty field, unquoted
};

struct CsvTable {
  std::vector<CsvRow> rows;
  // Empty, or what is wrong and in which row: the table is then cut there.
  std::string problem;
};

CsvTable ReadCsv(std::string_view text);

// One field as a row holds it: quoted when it must be.
std::string CsvField(std::string_view text);

}  // namespace exchange
