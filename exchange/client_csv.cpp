#include "exchange/client_csv.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "exchange/client_parts.h"

namespace exchange {
namespace {

// Google puts several values of one kind in one cell, parted by this.
constexpr std::string_view kValueSeparator = " ::: ";

std::vector<std::string> Values(const std::string& cell) {
  std::vector<std::string> values;
  for (std::size_t at = 0; at <= cell.size();) {
    const std::size_t end = std::min(cell.find(kValueSeparator, at), cell.size());
    std::string one = TrimmedText(cell.substr(at, end - at));
    if (!one.empty()) values.push_back(std::move(one));
    at = end + kValueSeparator.size();
  }
  return values;
}

}  // namespace

ClientCsvReader::ClientCsvReader(TextInput& input) : csv_(input) {
  CsvRow header;
  if (!csv_.Next(header) || header.blank) {
    refusal_ = csv_.Problem().empty() ? "row " + std::to_string(std::max(header.number, 1)) +
                                            " names no columns: the first row of a table names what each column holds "
                                            "(Name, Company, First Name, Business Street, Mobile Phone ...)."
                                      : csv_.Problem() + ".";
    ended_ = true;
    return;
  }
  bool any = false;
  for (const std::string& title : header.fields) {
    Column column{TrimmedText(ImportedText(title)), MeaningOfColumn(ImportedText(title))};
    any = any || (column.meaning && column.meaning->part != Part::Repeats && column.meaning->part != Part::Country);
    hasLabels_ = hasLabels_ || (column.meaning && (column.meaning->part == Part::PhoneLabel ||
                                                   column.meaning->part == Part::EmailLabel ||
                                                   column.meaning->part == Part::AddressLabel));
    columns_.push_back(std::move(column));
  }
  if (!any) {
    refusal_ = "row " + std::to_string(header.number) +
               " names no column that a client field takes (such as Name, Company, First Name, Business "
               "Street, Mobile Phone): is its first row the header?";
    ended_ = true;
    return;
  }
  csv_.KeepFields(columns_.size());
}

bool ClientCsvReader::Next(ImportedClient& client) {
  client.Clear();
  CsvRow& row = row_;
  if (ended_ || !csv_.Next(row)) {
    if (!ended_ && !csv_.Problem().empty()) {
      // The row that never closes its quote is left out; the table ends there.
      client.problems.push_back(csv_.Problem() + ".");
      client.place = "row";
      ended_ = true;
      return true;
    }
    ended_ = true;
    return false;
  }
  client.place = "row " + std::to_string(row.number);
  if (row.blank) {
    client.empty = true;
    return true;
  }
  ClientParts parts;
  // A column is imported when every value it holds went into a field.
  std::vector<int>& values = values_;
  std::vector<int>& taken = taken_;
  values.assign(row.fields.size(), 0);
  taken.assign(row.fields.size(), 0);
  decoded_.resize(row.fields.size());
  // Google's labels, by the number of their group.
  std::map<int, std::string> phoneLabels, emailLabels, addressLabels;
  for (std::size_t c = 0; hasLabels_ && c < row.fields.size(); ++c) {
    const std::optional<ColumnMeaning>& m = columns_[c].meaning;
    if (!m) continue;
    const std::string& cell = row.fields[c];
    if (m->part == Part::PhoneLabel) phoneLabels[m->number] = ImportedText(cell);
    if (m->part == Part::EmailLabel) emailLabels[m->number] = ImportedText(cell);
    if (m->part == Part::AddressLabel) addressLabels[m->number] = ImportedText(cell);
  }
  for (std::size_t c = 0; c < row.fields.size(); ++c) {
    const Column& column = columns_[c];
    if (row.fields[c].empty()) continue;
    if (!column.meaning) continue;
    const ColumnMeaning& m = *column.meaning;
    if (row.overlong[c]) {
      client.problems.push_back(column.title + ": is longer than " + std::to_string(kMostFieldBytes) +
                                " bytes, more than any field holds.");
      continue;
    }
    ImportedTextInto(row.fields[c], decoded_[c]);
    const std::string& text = decoded_[c];
    const auto source = static_cast<int>(c);
    switch (m.part) {
      case Part::Phone: {
        PhoneKind kind = m.kind;
        if (m.group == Group::Numbered) kind = PhoneKindOfLabel(phoneLabels[m.number]);
        for (const std::string& v : Values(text)) {
          parts.AddPhone({kind, RankOfGroup(m.group), false, v, source});
          ++values[c];
        }
        break;
      }
      case Part::Email: {
        const bool starred = m.group == Group::Numbered && emailLabels[m.number].starts_with("*");
        for (const std::string& v : Values(text)) {
          parts.AddEmail({starred, v, source});
          ++values[c];
        }
        break;
      }
      case Part::PhoneLabel:
      case Part::EmailLabel:
      case Part::AddressLabel:
      case Part::Repeats:
        break;
      default: {
        const Group group = m.group == Group::Numbered ? GroupOfLabel(addressLabels[m.number]) : m.group;
        const int order = m.group == Group::Numbered ? m.number : 0;
        // A numbered group's number says whose address it is, not which line.
        parts.Add(m.part, group, order, m.group == Group::Numbered ? 1 : m.number, text, source);
        ++values[c];
        break;
      }
    }
  }
  for (const int source : parts.Build(client)) ++taken[static_cast<std::size_t>(source)];
  for (std::size_t c = 0; c < row.fields.size(); ++c)
    if (!IsBlank(row.fields[c]) && (taken[c] < values[c] || !columns_[c].meaning))
      client.notImported.push_back(columns_[c].title.empty() ? "column " + std::to_string(c + 1) : columns_[c].title);
  if (!client.texts[kName].empty()) client.place += " (" + client.texts[kName] + ")";
  for (std::string& problem : client.problems) problem = client.place + ", " + problem;
  if (row.extraText)
    client.problems.push_back(client.place + ": holds " + std::to_string(row.count) + " fields, but the header names " +
                              std::to_string(columns_.size()) + " columns.");
  client.empty = client.problems.empty() && IsEmpty(client.texts);
  return true;
}

std::string CsvHeader() {
  std::string csv;
  for (std::size_t f = 0; f < kClientFieldCount; ++f) csv += (f ? "," : "") + std::string(kClientFieldNames[f]);
  return csv + "\r\n";
}

void AppendCsvRow(std::string& csv, const ClientTexts& client) {
  for (std::size_t f = 0; f < kClientFieldCount; ++f) {
    if (f) csv += ',';
    csv += CsvField(client[f]);
  }
  csv += "\r\n";
}

std::string WriteClientsCsv(const std::vector<ClientTexts>& clients) {
  std::string csv = CsvHeader();
  for (const ClientTexts& client : clients) AppendCsvRow(csv, client);
  return csv;
}

}  // namespace exchange
