#pragma once
// An import of clients from another program's file, a client at a time: each
// row or card read by meaning, made to fit the client file where that can
// be done without losing anything (client_fit.h), made a record, and handed
// to the store's planner, which skips a client already there. A client that
// cannot be stored whole is left out and told; the others are imported. The
// file is read as it goes, so that memory stays small whatever its size, and
// reading stops as soon as the client file has no room left.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/client_csv.h"
#include "exchange/client_texts.h"
#include "exchange/client_vcard.h"
#include "exchange/text_input.h"
#include "store/client_additions.h"

namespace exchange {

// A file of clients: vCards when it is named .vcf or begins with
// BEGIN:VCARD, else a CSV table.
class ClientFileReader {
 public:
  ClientFileReader(std::string_view fileName, TextInput& input);
  bool IsVcards() const { return vcards_ != nullptr; }
  // Empty, or why the file holds no clients that can be read at all.
  const std::string& Refusal() const;
  bool Next(ImportedClient& client);

 private:
  std::unique_ptr<ClientVcardReader> vcards_;
  std::unique_ptr<ClientCsvReader> table_;
};

struct ImportTally {
  std::int32_t added = 0;
  std::int32_t skipped = 0;   // already there
  std::int32_t leftOut = 0;   // rows or cards that could not be stored whole, or read
  std::int32_t empty = 0;     // blank rows, empty cards
  std::int32_t fitted = 0;    // fields stored as what means the same in the room there is
  bool vcards = false;
  // The client file has room for no more: the reading stopped there.
  bool noRoom = false;
  // What the file holds that no field takes, by the names it gives them,
  // each once, in the order met; then how many more names there were.
  std::vector<std::string> notImported;
  std::size_t notImportedMore = 0;
  // The file holds no clients that can be read: why.
  std::string refusal;
};

// What an import says as it goes (each may be empty).
struct ImportWatch {
  // A sentence of why a client is left out, naming its row or card and field.
  std::function<void(const std::string&)> leftOut;
  // A client added or skipped, by its place ("row 3 (Ann Lee)").
  std::function<void(const std::string& place, store::ClientAdditionPlanner::Verdict)> taken;
  // A field stored as what means the same: "row 3 (Ann Lee), State: “New York” as “NY”".
  std::function<void(const std::string&)> fitted;
};

// Reads every client of the file into the planner.
ImportTally ReadClientsInto(ClientFileReader& reader, store::ClientAdditionPlanner& planner,
                            const ImportWatch& watch = {});

// The summary's lines: "Added 3 clients, skipped 1 already there, left out
// 1." (", left out" only when some were; for a dry run "Would add ..."), then the blank rows or empty
// cards passed over and what was not imported, when there were any.
std::vector<std::string> ImportSummary(const ImportTally& tally, bool dryRun);

// "1 client", "3 clients".
std::string ClientCount(std::int32_t n);

}  // namespace exchange
