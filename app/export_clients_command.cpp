// quorvane export-clients [--csv | --vcard] [FILE | -]
#include <optional>
#include <string>
#include <vector>

#include "app/command_output.h"
#include "app/command_support.h"
#include "app/line_commands.h"
#include "exchange/client_record_texts.h"
#include "exchange/client_csv.h"
#include "exchange/client_vcard.h"
#include "store/clients.h"
#include "store/record_file.h"

namespace app {

int RunExportClients(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  bool csv = false, vcard = false;
  std::string file(kStandardOutputName);
  parser.Flag("--csv", csv);
  parser.Flag("--vcard", vcard);
  parser.OneOf({"--csv", "--vcard"});
  parser.Operand("FILE", file, Need::Optional, kFileValue);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Read, {&store::Books::clientFile});
  if (!opened) return kBooksUnusable;
  const std::string& path = opened->books.clientFile;
  if (const store::RecordFile clientFile = store::RecordFile::Open(path, store::RecordFile::Access::Read);
      !clientFile.IsOpen()) {
    Complain("the client file " + path + " cannot be read: " + clientFile.OpenFailure().reason + ".");
    return 1;
  }
  // The clients the client list shows, in file order.
  std::vector<exchange::ClientTexts> clients;
  store::ClientRecord client;
  for (const store::ClientListLine& line : store::ClientListLines(opened->books)) {
    store::ReadClient(opened->books, line.clientNumber, client);
    clients.push_back(exchange::TextsOfClient(client));
  }
  const std::string bytes = vcard ? exchange::WriteClientsVcard(clients) : exchange::WriteClientsCsv(clients);
  return WriteOutputFile(*opened, file, bytes) ? 0 : 1;
}

}  // namespace app
