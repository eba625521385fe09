/*
 * Reads, writes, deletes and lists clients, and deletes the invoices and charges that hang on
 * them. The writing operations first read what they need and collect every new record image in a
 * ChangeSet, then pass it to one Apply at the end, so an error while planning returns before Apply
 * is called. Deletions go down a chain: from a client number to a set of client flags, from there
 * to the invoices that carry those numbers, and from the invoices to their charges. The Plan
 * functions only add to the caller's ChangeSet.
 */
#include "store/clients.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "store/cascade.h"
#include "store/coding.h"
#include "store/books.h"
#include "store/record_ops.h"
#include "store/record_picks.h"

namespace store {
namespace {


// The length of a text field of an image: up to its NUL, at most width.
std::size_t TextLength(const std::uint8_t* field, std::size_t width) {
  // The search stops at width, so a field filled to its last byte without a NUL counts as full
  // width.
  const void* nul = std::memchr(field, '\0', width);
  return nul == nullptr ? width : static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - field);
}

// " ", the first 19 characters of Name padded with spaces to 20, then
// Company: built in one allocation.
std::string ListLineText(ConstRecordImage<ClientRecord> image) {
  constexpr std::size_t kNameColumn = 20;
  constexpr std::size_t kNameShown = 19;
  const std::uint8_t* name = image.data() + kClientNameOffset;
  const std::uint8_t* company = image.data() + kClientCompanyOffset;
  const std::size_t nameLength = std::min(TextLength(name, sizeof ClientRecord::Name), kNameShown);
  const std::size_t companyLength = TextLength(company, sizeof ClientRecord::Company);
  // The line starts out as spaces, so the leading space and the padding need no step of their own.
  // A 5-letter name fills 1 to 5, leaves 15 spaces, and Company starts at 21. The cap of 19 keeps
  // at least one space between the two.
  std::string line(1 + kNameColumn + companyLength, ' ');
  std::memcpy(line.data() + 1, name, nameLength);
  std::memcpy(line.data() + 1 + kNameColumn, company, companyLength);
  return line;
}

}  // namespace

void ReadClient(const Books& books, std::int16_t clientNumber, ClientRecord& record) {
  ReadRecordAt(books.clientFile, clientNumber, record, PastEndIndex::RecordCount);
}

Status PrepareNewClient(const Books& books, ClientRecord& record) {
  return PrepareNewRecord(books.clientFile, record, IsFreeClientSlot);
}

Status WriteClient(const Books& books, std::int16_t clientNumber, const ClientRecord& record) {
  const std::string& path = books.clientFile;
  if (clientNumber < 0) return Status::IoError(path, EINVAL);
  ChangeSet changes;
  std::int32_t target = 0;
  {
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    if (!file.IsOpen()) return file.OpenFailure();
    const std::int32_t count = file.RecordCount(ClientRecord::kSize);
    // A number past the end is pulled back to the end, so an append leaves no gap: with 5 records,
    // 9 becomes 5.
    target = std::min<std::int32_t>(clientNumber, count);
    if (target >= kMaxRecords) return Status::FileFull(path);
    bool newClient = target == count;
    if (!newClient) {
      std::uint8_t image[ClientRecord::kSize];
      if (!file.Read(OffsetOf(target, ClientRecord::kSize), image)) {
        return Status::IoError(path, EIO);
      }
      newClient = IsDeletedClient(image);
    }
    // A new client takes a slot that no live client has. Invoices that still
    // name it are left over from a delete that did not finish; they are not
    // the new client's and go first, with their lines. A healthy file has none.
    if (newClient) {
      const Status planned =
          PlanClientInvoiceDeletions(books, static_cast<std::int16_t>(target), changes);
      if (!planned.IsOk()) return planned;
    }
  }
  std::uint8_t image[ClientRecord::kSize];
  Encode(record, RecordImage<ClientRecord>(image, ClientRecord::kSize));
  // Added after the planned invoice deletions, and applied together with them.
  changes.Add<ClientRecord>(path, target, image);
  return changes.Apply(books);
}

Status DeleteClient(const Books& books, std::int16_t clientNumber) {
  const std::string& path = books.clientFile;
  if (clientNumber < 0) return Status::IoError(path, EINVAL);
  ChangeSet changes;
  {
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    if (!file.IsOpen()) return file.OpenFailure();
    // A number past the end names no slot: nothing to mark, and nothing is
    // written past the end of the file.
    if (clientNumber < file.RecordCount(ClientRecord::kSize)) {
      std::uint8_t image[ClientRecord::kSize];
      if (!file.Read(OffsetOf(clientNumber, ClientRecord::kSize), image)) {
        return Status::IoError(path, EIO);
      }
      // The mark goes onto the image just read from the slot, not onto an empty record.
      MarkClientDeleted(image);
      changes.Add<ClientRecord>(path, clientNumber, image);
    }
  }
  // This runs for a number past the end too, so invoices that name a client the file does not hold
  // are still deleted.
  const Status planned = PlanClientInvoiceDeletions(books, clientNumber, changes);
  if (!planned.IsOk()) return planned;
  return changes.Apply(books);
}

Status DeleteClientInvoices(const Books& books, std::int16_t clientNumber) {
  ChangeSet changes;
  const Status planned = PlanClientInvoiceDeletions(books, clientNumber, changes);
  if (!planned.IsOk()) return planned;
  return changes.Apply(books);
}

Status PlanClientInvoiceDeletions(const Books& books, std::int16_t clientNumber, ChangeSet& changes) {
  // A deleted invoice carries -1, which names no client.
  if (clientNumber < 0) return Status::Success();
  // One flag per client number up to this one, with only the last set: client 3 gives false,
  // false, false, true.
  std::vector<bool> clients(static_cast<std::size_t>(clientNumber) + 1);
  clients.back() = true;
  return PlanInvoiceDeletionsOfClients(books, clients, changes);
}

// One scan of the invoice file serves however many clients are flagged. The flags are indexed by
// client number, and numbers beyond the vector count as not flagged.
Status PlanInvoiceDeletionsOfClients(const Books& books, const std::vector<bool>& clients, ChangeSet& changes) {
  constexpr std::size_t size = InvoiceRecord::kSize;
  const std::string& path = books.invoiceFile;
  std::vector<std::int16_t> invoices;
  RecordPicks picks(size);
  {
    const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
    if (!file.IsOpen()) return Status::Success();  // reads as empty: no invoices to delete
    const ScanEnd end = ScanBlocks<InvoiceRecord>(
        file, 0, file.RecordCount(size), [&](std::int32_t first, std::span<const std::uint8_t> block) {
          const auto n = static_cast<std::int32_t>(block.size() / size);
          for (std::int32_t i = 0; i < n; ++i) {
            const std::uint8_t* image = block.data() + static_cast<std::size_t>(i) * size;
            const std::int16_t client = DecodeInt16(image + kInvoiceClientNumberOffset);
            // The range tests must come before the lookup: a deleted invoice carries -1, and a
            // number may lie beyond the flags.
            if (client < 0 || static_cast<std::size_t>(client) >= clients.size() ||
                !clients[static_cast<std::size_t>(client)])
              continue;
            MarkInvoiceDeleted(RecordImage<InvoiceRecord>(picks.Image(picks.Pick(first, block, first + i)), size));
            // An invoice's number is its position in the file: entry 4 of a block that starts at
            // 100 is invoice 104.
            invoices.push_back(static_cast<std::int16_t>(first + i));
          }
          return true;
        });
    if (end.readFailed) return Status::IoError(path, EIO);
  }
  if (invoices.empty()) return Status::Success();
  // The marked invoices join the changes only after a complete scan, so a read error above leaves
  // the caller's ChangeSet as it was.
  picks.AddTo(path, changes);
  return PlanChargeDeletions(books, invoices, changes);
}

std::vector<ClientListLine> ClientListLines(const Books& books) {
  std::vector<ClientListLine> lines;
  const RecordFile file = RecordFile::Open(books.clientFile, RecordFile::Access::Read);
  if (!file.IsOpen()) return lines;
  const std::int32_t count = file.RecordCount(ClientRecord::kSize);
  lines.reserve(static_cast<std::size_t>(count));
  ScanRecords<ClientRecord>(
      file, count,
      [&](std::int32_t position, ConstRecordImage<ClientRecord> image) {
        if (!IsDeletedClient(image)) {
          // Deleted slots give no line but still take up a position, so a line's index is not its
          // client number: with slot 1 deleted, the first two lines carry 0 and 2.
          lines.push_back({ListLineText(image), static_cast<std::int16_t>(position)});
        }
        return true;
      });
  return lines;
}

}  // namespace store
