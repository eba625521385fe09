#include "exchange/csv.h"

namespace exchange {
namespace {

bool EndsField(char c) { return c == ',' || c == '\r' || c == '\n'; }

class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
  }

  CsvTable Read() {
    CsvTable table;
    while (at_ < text_.size()) {
      CsvRow row;
      row.number = static_cast<int>(table.rows.size()) + 1;
      bool quoted = false;
      for (;;) {
        std::string field;
        quoted = at_ < text_.size() && text_[at_] == '"';
        if (!(quoted ? Quoted(field) : Plain(field))) {
          table.problem = "row " + std::to_string(row.number) + ", field " + std::to_string(row.fields.size() + 1) +
                          ": " + problem_;
          return table;
        }
        row.fields.push_back(std::move(field));
        if (at_ < text_.size() && text_[at_] == ',') {
          ++at_;
          continue;
        }
        // The line end: CR LF, LF or CR.
        if (at_ < text_.size()) at_ += text_.substr(at_, 2) == "\r\n" ? std::size_t{2} : std::size_t{1};
        break;
      }
      row.blank = row.fields.size() == 1 && row.fields[0].empty() && !quoted;
      table.rows.push_back(std::move(row));
    }
    return table;
  }

 private:
  bool Plain(std::string& field) {
    const std::size_t from = at_;
    while (at_ < text_.size() && !EndsField(text_[at_])) {
      if (text_[at_] == '"') {
        problem_ = "a double quote inside a field that does not begin with one (write it as \"\" in a quoted field)";
        return false;
      }
      ++at_;
    }
    field.assign(text_.substr(from, at_ - from));
    return true;
  }

  bool Quoted(std::string& field) {
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) {
        problem_ = "the quoted field has no closing double quote";
        return false;
      }
      const char c = text_[at_++];
      if (c != '"') {
        field += c;
      } else if (at_ < text_.size() && text_[at_] == '"') {
        field += '"';
        ++at_;
      } else {
        break;
      }
    }
    if (at_ < text_.size() && !EndsField(text_[at_])) {
      problem_ = "text after the closing double quote of a quoted field";
      return false;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string problem_;
};

}  // namespace

CsvTable ReadCsv(std::string_view text) { return CsvReader(text).Read(); }

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace exchange
