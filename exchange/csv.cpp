#include "exchange/csv.h"

#include <array>
#include <cctype>

namespace exchange {
namespace {

// How far into the header line the separator is looked for.
constexpr std::size_t kMostHeaderBytes = std::size_t{1} << 20;

constexpr std::array<char, 3> kSeparators{',', ';', '\t'};

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

}  // namespace

CsvReader::CsvReader(TextInput& input) : input_(input) {
  // "sep=;" alone on the first line, as a spreadsheet writes it for another.
  const auto lower = [&](std::size_t i) { return std::tolower(input_.PeekAt(i)); };
  if (lower(0) == 's' && lower(1) == 'e' && lower(2) == 'p' && input_.PeekAt(3) == '=' && input_.PeekAt(4) >= 0 &&
      !IsLineEnd(input_.PeekAt(4)) && (input_.PeekAt(5) < 0 || IsLineEnd(input_.PeekAt(5)))) {
    separator_ = static_cast<char>(input_.PeekAt(4));
    input_.Skip(5);
    SkipLineEnd();
    ++number_;
    return;
  }
  std::array<std::size_t, kSeparators.size()> counts{};
  bool quoted = false;
  for (std::size_t i = 0; i < kMostHeaderBytes; ++i) {
    const int c = input_.PeekAt(i);
    if (c < 0 || (!quoted && IsLineEnd(c))) break;
    if (c == '"') quoted = !quoted;
    for (std::size_t s = 0; s < kSeparators.size(); ++s)
      if (!quoted && c == kSeparators[s]) ++counts[s];
  }
  // The most frequent; a tie goes to the one named first.
  std::size_t best = 0;
  for (std::size_t s = 1; s < kSeparators.size(); ++s)
    if (counts[s] > counts[best]) best = s;
  separator_ = kSeparators[best];
}

// CR LF, LF, CR, and a run of CRs before an LF (CR CR LF) are each one line
// end; other CRs in a run are each an empty line of their own.
void CsvReader::SkipLineEnd() {
  if (input_.Peek() == '\n') {
    input_.Get();
    return;
  }
  std::size_t crs = 0;
  while (input_.PeekAt(crs) == '\r') ++crs;
  if (input_.PeekAt(crs) == '\n') {
    input_.Skip(crs + 1);
  } else {
    input_.Skip(crs);
    number_ += static_cast<int>(crs) - 1;
  }
}

bool CsvReader::Field(std::string& field, bool& overlong, bool& quoted) {
  field.clear();
  overlong = false;
  const auto add = [&](int c) {
    if (field.size() < kMostFieldBytes) field += static_cast<char>(c);
    else overlong = true;
  };
  quoted = input_.Peek() == '"';
  if (quoted) {
    input_.Get();
    for (;;) {
      const int c = input_.Get();
      if (c < 0) return false;
      if (c != '"') {
        add(c);
      } else if (input_.Peek() == '"') {
        add(input_.Get());
      } else {
        break;
      }
    }
  }
  // Text after a closing quote, and quotes inside a field that does not
  // begin with one, are taken as they stand, as spreadsheets take them.
  for (int c; (c = input_.Peek()) >= 0 && c != separator_ && !IsLineEnd(c);) add(input_.Get());
  return true;
}

bool CsvReader::Next(CsvRow& row) {
  if (!problem_.empty() || input_.Peek() < 0) return false;
  row.fields.clear();
  row.overlong.clear();
  row.count = 0;
  row.extraText = false;
  row.number = ++number_;
  row.blank = true;
  std::string field;
  for (;;) {
    bool overlong = false, quoted = false;
    if (!Field(field, overlong, quoted)) {
      problem_ = "row " + std::to_string(row.number) + ", field " + std::to_string(row.count + 1) +
                 ": the quoted field has no closing double quote, so the rest of the file is inside it";
      return false;
    }
    if (quoted || !field.empty()) row.blank = false;
    if (row.count < keep_) {
      row.fields.push_back(field);
      row.overlong.push_back(overlong);
    } else if (!field.empty()) {
      row.extraText = true;
    }
    ++row.count;
    if (input_.Peek() == separator_) {
      input_.Get();
      continue;
    }
    if (input_.Peek() >= 0) SkipLineEnd();
    return true;
  }
}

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
