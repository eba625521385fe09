#pragma once
// Clients as a CSV table: a header row naming the columns, then one row per
// client. The columns are read by meaning (client_columns.h): our own field
// names and those of the common address-book exports, in any order and case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/client_columns.h"
#include "exchange/client_texts.h"
#include "exchange/csv.h"
#include "exchange/text_input.h"

namespace exchange {

// Reads the clients of a table a row at a time.
class ClientCsvReader {
 public:
  explicit ClientCsvReader(TextInput& input);

  // Empty, or why the table holds no clients that can be read at all (no
  // header, or no column that a client field takes); then Next gives none.
  const std::string& Refusal() const { return refusal_; }
  char Separator() const { return csv_.Separator(); }

  // The next row's client; false at the end of the table. A blank row comes
  // as an empty client, a row that cannot be read with its problems.
  bool Next(ImportedClient& client);

 private:
  struct Column {
    std::string title;  // as the header gives it, in UTF-8
    std::optional<ColumnMeaning> meaning;
  };

  CsvReader csv_;
  std::vector<Column> columns_;
  std::string refusal_;
  bool hasLabels_ = false;  // Google's "Phone 1 - Label" and its kin
  // Kept from one row to the next for their memory.
  CsvRow row_;
  std::vector<int> values_, taken_;
  std::vector<std::string> decoded_;  // the row's fields in UTF-8, which ClientParts refers to
  bool ended_ = false;
};

// The header with our own field names, in file order; UTF-8, CR LF.
std::string CsvHeader();
// One row per client after `csv`; the CR LF of a note stays inside its quoted field.
void AppendCsvRow(std::string& csv, const ClientTexts& client);

// The header and a row per client.
std::string WriteClientsCsv(const std::vector<ClientTexts>& clients);

}  // namespace exchange
