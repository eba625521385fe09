#pragma once
// Tables as spreadsheets write them (RFC 4180 and its kin): fields parted by
// a comma, a semicolon or a tab, found from a first line "sep=X" or else from
// the header line; a field in double quotes when it holds the separator, a
// quote ("" inside) or a line break; rows ending in CR LF, LF, CR or CR CR LF
// (an old phone's export). Read a row at a time, each field kept up to a
// bound, so that a table of any size takes little memory.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_input.h"

namespace exchange {

// The bytes of a field that are kept; a longer field is marked overlong.
inline constexpr std::size_t kMostFieldBytes = std::size_t{16} << 10;

struct CsvRow {
  // The fields as they stand in the file (bytes: UTF-8 or Windows-1252),
  // at most the reader's kept count of them.
  std::vector<std::string> fields;
  std::vector<bool> overlong;  // beside each field: longer than kMostFieldBytes
  std::size_t count = 0;       // fields in the row, kept or not
  bool extraText = false;      // a field past the kept ones holds text
  int number = 0;              // counted from 1, as a spreadsheet numbers its rows
  // Every field empty and unquoted: an empty line, or a spreadsheet's
  // row of separators only.
  bool blank = false;
};

class CsvReader {
 public:
  // Reads the first line "sep=X" when there is one; otherwise the separator
  // is the one of comma, semicolon and tab that the header line holds most
  // often outside quotes (a comma when none).
  explicit CsvReader(TextInput& input);

  // At most this many fields of a row are kept (the header's count, once
  // it is known); the others are counted.
  void KeepFields(std::size_t most) { keep_ = most; }

  // The next row into `row`, whose strings it reuses; false at the end of
  // the table, or after a row that is no CSV (Problem() says why; the table
  // ends there).
  bool Next(CsvRow& row);
  const std::string& Problem() const { return problem_; }
  char Separator() const { return separator_; }

 private:
  void FindSeparator();
  bool Field(std::string& field, bool& overlong, bool& quoted);
  void SkipLineEnd();

  TextInput& input_;
  char separator_ = ',';
  std::array<bool, 256> endsField_{};  // the separator, CR and LF
  std::size_t keep_ = static_cast<std::size_t>(-1);
  std::string spare_;  // a field past the kept ones
  int number_ = 0;
  std::string problem_;
};

// One field as a row holds it: quoted when it must be.
std::string CsvField(std::string_view text);

}  // namespace exchange
