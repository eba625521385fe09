/*
 * Translates between CSV text and client records. For reading, ReadCsv cuts the text into rows,
 * Columns turns the header into a list of field indexes, and each later row is copied through that
 * list, so the columns may stand in any order. Problems are collected instead of stopping the
 * work, so one pass can report several faulty rows beside the good ones. A client and its place
 * are added together, which keeps the two lists in step.
 */
#include "exchange/client_csv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "exchange/csv.h"

namespace exchange {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The result is an index into kClientFieldNames and so into ClientTexts too. "zip" and "ZIP" both
// give 6.
std::optional<std::size_t> FieldNamed(std::string_view name) {
  for (std::size_t f = 0; f < kClientFieldCount; ++f) {
    const std::string_view known = kClientFieldNames[f];
    // The sizes are compared first because std::equal gets no end for `name` and would otherwise
    // read past it.
    if (known.size() == name.size() &&
        std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
          // The casts keep bytes above 0x7F from reaching tolower as negative numbers.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return f;
  }
  return std::nullopt;
}

std::string KnownNames() {
  std::string names;
  for (const std::string_view n : kClientFieldNames) names += (names.empty() ? "" : ", ") + std::string(n);
  return names;
}

// Which client field each column holds; problems for the columns that hold none.
std::vector<std::size_t> Columns(const CsvRow& header, std::vector<std::string>& problems) {
  std::vector<std::size_t> columns;
  std::array<bool, kClientFieldCount> named{};
  for (const std::string& title : header.fields) {
    const std::string_view name = Trimmed(title);
    const std::optional<std::size_t> field = FieldNamed(name);
    if (!field) {
      problems.push_back("row 1: the column \"" + std::string(name) + "\" is no client field; the columns are " +
                         KnownNames() + ".");
    } else if (named[*field]) {
      problems.push_back("row 1: the column " + std::string(kClientFieldNames[*field]) + " is named twice.");
    } else {
      named[*field] = true;
    }
    // Each column adds one entry, even a faulty one, so positions here match positions in a row.
    // kClientFieldCount, one past the last field, marks a column without a field: "Zip,Foo,Name"
    // gives 6, 11, 0.
    columns.push_back(field.value_or(kClientFieldCount));
  }
  return columns;
}

}  // namespace

ClientsRead ReadClientsCsv(std::string_view text) {
  ClientsRead read;
  const CsvTable table = ReadCsv(text);
  // Without a header no column can be mapped, so nothing more is read. A problem from ReadCsv is
  // reported in preference to the general sentence.
  if (table.rows.empty() || table.rows[0].blank) {
    read.problems.push_back(table.problem.empty() ? "row 1 names no columns: the first row names the client fields "
                                                    "of the columns (" + KnownNames() + ")."
                                                  : table.problem + ".");
    return read;
  }
  const std::vector<std::size_t> columns = Columns(table.rows[0], read.problems);
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    if (row.blank) continue;
    // The copy below indexes row.fields by column, so the counts must be equal. A row that differs
    // is left out whole.
    if (row.fields.size() != columns.size()) {
      read.problems.push_back("row " + std::to_string(row.number) + ": " + std::to_string(row.fields.size()) +
                              " fields, but the header names " + std::to_string(columns.size()) + " columns.");
      continue;
    }
    ClientTexts client;
    for (std::size_t c = 0; c < columns.size(); ++c)
      if (columns[c] < kClientFieldCount) client[columns[c]] = row.fields[c];
    read.clients.push_back(std::move(client));
    read.places.push_back("row " + std::to_string(row.number));
  }
  // ReadCsv stops at the first malformed row, so its problem comes after those of the rows before
  // it.
  if (!table.problem.empty()) read.problems.push_back(table.problem + ".");
  return read;
}

std::string WriteClientsCsv(const std::vector<ClientTexts>& clients) {
  std::string csv;
  for (std::size_t f = 0; f < kClientFieldCount; ++f) csv += (f ? "," : "") + std::string(kClientFieldNames[f]);
  csv += "\r\n";
  for (const ClientTexts& client : clients) {
    for (std::size_t f = 0; f < kClientFieldCount; ++f) csv += (f ? "," : "") + CsvField(client[f]);
    csv += "\r\n";
  }
  return csv;
}

}  // namespace exchange
