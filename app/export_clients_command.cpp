// quorvane export-clients [--csv | --vcard] [FILE | -]
#include <optional>
#include <string>

#include "app/command_output.h"
#include "app/command_support.h"
#include "app/line_commands.h"
#include "exchange/client_csv.h"
#include "exchange/client_record_texts.h"
#include "exchange/client_vcard.h"
#include "store/record_file.h"
#include "store/records.h"

namespace app {

// Builds the whole export in memory and writes it after the scan has ended well, so a client file
// that breaks off halfway leaves FILE untouched.
int RunExportClients(const CommandInfo& info, const Args& args) {
  ArgumentParser parser(info);
  // With neither flag given, vcard stays false and the output is CSV; csv itself is not read again
  // after parsing.
  bool csv = false, vcard = false;
  std::string file(kStandardOutputName);
  parser.Flag("--csv", csv);
  parser.Flag("--vcard", vcard);
  parser.OneOf({"--csv", "--vcard"});
  parser.Operand("FILE", file, Need::Optional, kFileValue);
  if (const Parsed p = parser.Parse(args); p != Parsed::Run) return ExitStatusOf(p);
  // Only the client file is named here, as the export reads no other data file.
  const std::optional<CommandBooks> opened = OpenCommandBooks(BooksUse::Read, {&store::Books::clientFile});
  if (!opened) return kBooksUnusable;
  const std::string& path = opened->books.clientFile;
  const store::RecordFile clients = store::RecordFile::Open(path, store::RecordFile::Access::Read);
  if (!clients.IsOpen()) {
    Complain("the client file " + path + " cannot be read: " + clients.OpenFailure().reason + ".");
    return 1;
  }
  // The clients the client list shows, in file order, from one read of the file.
  std::string bytes = vcard ? std::string() : exchange::CsvHeader();
  // One record serves the whole scan: Decode fills it anew for each client that is kept.
  store::ClientRecord client;
  const store::ScanEnd end = store::ScanRecords<store::ClientRecord>(
      clients, clients.RecordCount(store::ClientRecord::kSize),
      [&](std::int32_t position, store::ConstRecordImage<store::ClientRecord> image) {
        // A deleted record is passed over, and true lets the scan go on to the next one.
        if (store::IsDeletedClient(image)) return true;
        store::Decode(image, client);
        const exchange::ClientTexts texts = exchange::TextsOfClient(client);
        if (vcard) exchange::AppendVcard(bytes, texts, position);
        else exchange::AppendCsvRow(bytes, texts);
        return true;
      });
  // What was gathered up to a failed read is dropped, since a partial list would look like a
  // complete one.
  if (end.readFailed) {
    Complain("the client file " + path + " could not be read to its end; nothing was written.");
    return 1;
  }
  return WriteOutputFile(*opened, file, bytes) ? 0 : 1;
}

}  // namespace app
