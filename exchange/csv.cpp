#include "exchange/csv.h"

#include <algorithm>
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
  FindSeparator();
  endsField_['\r'] = endsField_['\n'] = endsField_[static_cast<unsigned char>(separator_)] = true;
}

void CsvReader::FindSeparator() {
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
  // Takes the ready bytes up to the first one that `ends`, a block at a time;
  // whether it found one before the file ended.
  const auto take = [&](auto ends) {
    for (std::string_view ready; !(ready = input_.Ready()).empty();) {
      std::size_t n = 0;
      while (n < ready.size() && !ends(ready[n])) ++n;
      const std::size_t room = kMostFieldBytes - field.size();
      field.append(ready.substr(0, std::min(n, room)));
      overlong = overlong || n > room;
      input_.Advance(n);
      if (n < ready.size()) return true;
    }
    return false;
  };
  quoted = input_.Peek() == '"';
  if (quoted) {
    input_.Get();
    for (;;) {
      if (!take([](char c) { return c == '"'; })) return false;
      input_.Get();
      if (input_.Peek() != '"') break;
      // "" inside a quoted field is one quote.
      input_.Get();
      if (field.size() < kMostFieldBytes) field += '"';
      else overlong = true;
    }
  }
  // Text after a closing quote, and quotes inside a field that does not
  // begin with one, are taken as they stand, as spreadsheets take them.
  const std::array<bool, 256>& ends = endsField_;
  take([&ends](char c) { return ends[static_cast<unsigned char>(c)]; });
  return true;
}

bool CsvReader::Next(CsvRow& row) {
  if (!problem_.empty() || input_.Peek() < 0) return false;
  // The row's strings are filled again, so that a reader of many rows keeps
  // their memory from one to the next.
  std::size_t kept = 0;
  row.overlong.clear();
  row.count = 0;
  row.extraText = false;
  row.number = ++number_;
  row.blank = true;
  for (;;) {
    bool overlong = false, quoted = false;
    if (kept == row.fields.size() && row.count < keep_) row.fields.emplace_back();
    std::string& field = row.count < keep_ ? row.fields[kept] : spare_;
    if (!Field(field, overlong, quoted)) {
      problem_ = "row " + std::to_string(row.number) + ", field " + std::to_string(row.count + 1) +
                 ": the quoted field has no closing double quote, so the rest of the file is inside it";
      return false;
    }
    if (quoted || !field.empty()) row.blank = false;
    if (row.count < keep_) {
      ++kept;
      row.overlong.push_back(overlong);
    } else if (!field.empty()) {
      row.extraText = true;
    }
    ++row.count;
    if (input_.Peek() == separator_) {
      input_.Get();
      continue;
    }
    row.fields.resize(kept);
    if (input_.Peek() >= 0) SkipLineEnd();
    return true;
  }
}

std::string CsvField(std::string_view text) {
  // A field with a comma, quote or line break is wrapped in quotes and its own quotes are doubled:
  // a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace exchange
