#include "exchange/client_import.h"

#include <algorithm>

#include "exchange/client_fit.h"
#include "exchange/client_record_texts.h"
#include "exchange/vcard_lines.h"

namespace exchange {
namespace {

// Names of what was not imported told in the summary; the rest are counted.
constexpr std::size_t kNamesTold = 40;

std::string Counted(std::int32_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

ClientFileReader::ClientFileReader(std::string_view fileName, TextInput& input) {
  if (LooksLikeVcards(fileName, input)) vcards_ = std::make_unique<ClientVcardReader>(input);
  else table_ = std::make_unique<ClientCsvReader>(input);
}

const std::string& ClientFileReader::Refusal() const {
  static const std::string none;
  return table_ ? table_->Refusal() : none;
}

bool ClientFileReader::Next(ImportedClient& client) { return vcards_ ? vcards_->Next(client) : table_->Next(client); }

ImportTally ReadClientsInto(ClientFileReader& reader, store::ClientAdditionPlanner& planner, const ImportWatch& watch) {
  ImportTally tally;
  tally.vcards = reader.IsVcards();
  tally.refusal = reader.Refusal();
  if (!tally.refusal.empty()) return tally;
  const auto leftOut = [&](const std::vector<std::string>& problems) {
    ++tally.leftOut;
    if (watch.leftOut)
      for (const std::string& p : problems) watch.leftOut(p);
  };
  ImportedClient client;
  store::ClientRecord record;
  std::vector<std::string> problems;
  while (reader.Next(client)) {
    for (const std::string& name : client.notImported) {
      if (std::find(tally.notImported.begin(), tally.notImported.end(), name) != tally.notImported.end()) continue;
      if (tally.notImported.size() < kNamesTold) tally.notImported.push_back(name);
      else ++tally.notImportedMore;
    }
    if (!client.problems.empty()) {
      leftOut(client.problems);
      continue;
    }
    if (client.empty) {
      ++tally.empty;
      continue;
    }
    for (const std::string& change : FitClient(client)) {
      ++tally.fitted;
      if (watch.fitted) watch.fitted(client.place + ", " + change);
    }
    problems.clear();
    if (!ClientOfTexts(client.texts, client.place, record, problems)) {
      leftOut(problems);
      continue;
    }
    const store::ClientAdditionPlanner::Verdict verdict = planner.Add(record);
    if (verdict == store::ClientAdditionPlanner::Verdict::NoRoom) {
      tally.noRoom = true;
      break;
    }
    if (watch.taken) watch.taken(client.place, verdict);
  }
  tally.added = planner.Added();
  tally.skipped = planner.Skipped();
  return tally;
}

std::string ClientCount(std::int32_t n) { return Counted(n, "client", "clients"); }

std::vector<std::string> ImportSummary(const ImportTally& tally, bool dryRun) {
  std::vector<std::string> lines;
  const std::string leftOut = std::to_string(tally.leftOut);
  lines.push_back(dryRun ? "Would add " + ClientCount(tally.added) + ", skip " + std::to_string(tally.skipped) +
                               " already there" + (tally.leftOut > 0 ? ", leave out " + leftOut : "") + "."
                         : "Added " + ClientCount(tally.added) + ", skipped " + std::to_string(tally.skipped) +
                               " already there" + (tally.leftOut > 0 ? ", left out " + leftOut : "") + ".");
  if (tally.empty > 0)
    lines.push_back("Passed over " + (tally.vcards ? Counted(tally.empty, "empty card", "empty cards")
                                                   : Counted(tally.empty, "blank row", "blank rows")) + ".");
  if (!tally.notImported.empty()) {
    std::string names;
    for (const std::string& n : tally.notImported) names += (names.empty() ? "" : ", ") + n;
    if (tally.notImportedMore > 0) names += " and " + std::to_string(tally.notImportedMore) + " more";
    lines.push_back("Not imported: " + names + ".");
  }
  return lines;
}

}  // namespace exchange
