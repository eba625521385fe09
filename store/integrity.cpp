/*
 * Checks the four data files against each other and repairs the broken links between invoices and
 * charges. Read scans each file once into a Contents, whose vectors are indexed by record
 * position, and both entry points work from that. CheckDataFiles turns it into a list of findings
 * and writes nothing. RepairDataFiles also keeps the raw invoice and charge images, edits them in
 * memory, and hands the changed ones to one ChangeSet. Its passes depend on their order: orphaned
 * invoices go first, then charges without a live invoice, then the renumbering of what is left.
 */
#include "store/integrity.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>

#include "store/change_set.h"
#include "store/coding.h"
#include "store/books.h"
#include "store/invoice_numbers.h"
#include "store/record_file.h"
#include "store/records.h"

namespace store {
namespace {

// HalfDeleted means that only one of Name and Company carries the mark. Such a client still counts
// as present for its invoices, and gets a finding of its own.
enum class ClientState : std::uint8_t { Live, Deleted, HalfDeleted };

// The two links of a charge record. Its index in Contents::charges is its position in the charge
// file.
struct Charge {
  std::int16_t invoice = 0;
  std::int16_t position = 0;
};

bool AmountIsANumber(ConstRecordImage<ChargeRecord> image) {
  // Infinities are refused as well as NaN.
  return std::isfinite(DecodeFloat(image.data() + kChargeAmountOffset));
}

// What the check needs of each file, from one scan.
struct Contents {
  // In the order Read scans them: clients, invoices, charges, standard charges. Findings picks its
  // paths by that index.
  std::vector<FileSummary> files;
  std::vector<ClientState> clients;
  std::vector<std::int16_t> invoiceClients;  // ClientNumber of each invoice record
  std::vector<std::string> invoiceNumbers;   // the Number of each invoice record
  std::vector<Charge> charges;
  // The records of the charge and standard-charge files whose amount is no number.
  std::vector<std::int32_t> chargesWithoutAmount, standardsWithoutAmount;
  // Records lie back to back, so record i starts at i times the record size. Both stay empty for a
  // plain check.
  std::vector<std::uint8_t> invoiceImages, chargeImages;  // kept for a repair
};

// Visits each record of one file and sums the file up; visit returns whether the record is live.
// When the file does not open, visit is never called and the summary keeps its defaults apart from
// the path.
template <class Record, class Visit>
FileSummary Scan(const std::string& path, Visit visit) {
  FileSummary s;
  s.path = path;
  const RecordFile file = RecordFile::Open(path, RecordFile::Access::Read);
  if (!file.IsOpen()) return s;
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  s.records = file.RecordCount(Record::kSize);
  if (!error) {
    const auto size = static_cast<std::int64_t>(bytes);
    // Whole records that the size holds but RecordCount does not report. With records of 100
    // bytes, a file of 250 holds 2 whole ones and a tail of 50.
    s.recordsPastEnd = size / std::int64_t{Record::kSize} - s.records;
    s.tailBytes = size % std::int64_t{Record::kSize};
  }
  const ScanEnd end = ScanRecords<Record>(file, s.records, [&](std::int32_t at, ConstRecordImage<Record> image) {
    if (visit(at, image)) ++s.live;
    else ++s.deleted;
    return true;
  });
  // A read that fails part way leaves the vectors filled by visit shorter than the file, which is
  // why the repair tests this flag first.
  s.readable = !end.readFailed;
  return s;
}

void Keep(std::vector<std::uint8_t>& images, std::span<const std::uint8_t> image) {
  images.insert(images.end(), image.begin(), image.end());
}

Contents Read(const Books& books, bool keepImages) {
  Contents c;
  c.files.push_back(Scan<ClientRecord>(books.clientFile, [&](std::int32_t, ConstRecordImage<ClientRecord> image) {
    const bool name = image[kClientNameOffset] == kDeletedClientMark;
    const bool company = image[kClientCompanyOffset] == kDeletedClientMark;
    c.clients.push_back(name && company ? ClientState::Deleted
                        : name || company ? ClientState::HalfDeleted
                                          : ClientState::Live);
    // A half-deleted client is counted as live here.
    return !(name && company);
  }));
  c.files.push_back(Scan<InvoiceRecord>(books.invoiceFile, [&](std::int32_t, ConstRecordImage<InvoiceRecord> image) {
    c.invoiceClients.push_back(DecodeInt16(image.data() + kInvoiceClientNumberOffset));
    InvoiceSummary summary;
    DecodeSummary(image, summary);
    c.invoiceNumbers.emplace_back(TextOf(summary.Number));
    if (keepImages) Keep(c.invoiceImages, image);
    return c.invoiceClients.back() != kDeletedInvoice;
  }));
  c.files.push_back(Scan<ChargeRecord>(books.chargeFile, [&](std::int32_t at, ConstRecordImage<ChargeRecord> image) {
    c.charges.push_back({DecodeInt16(image.data() + kChargeInvoiceIndexOffset),
                         DecodeInt16(image.data() + kChargePositionOffset)});
    // The amount of a deleted charge is not looked at. Standard charges have no such exemption
    // below.
    if (c.charges.back().invoice != kDeletedCharge && !AmountIsANumber(image)) c.chargesWithoutAmount.push_back(at);
    if (keepImages) Keep(c.chargeImages, image);
    return c.charges.back().invoice != kDeletedCharge;
  }));
  c.files.push_back(Scan<ChargeRecord>(books.standardChargesFile,
                                       [&](std::int32_t at, ConstRecordImage<ChargeRecord> image) {
                                         if (!AmountIsANumber(image)) c.standardsWithoutAmount.push_back(at);
                                         return true;
                                       }));
  return c;
}

// Positions count from 0, but the messages count from 1: position 0 is shown as 1.
std::string Number(std::int32_t position) { return std::to_string(position + 1); }

// What is wrong with a live invoice's client, if anything.
std::optional<FindingKind> InvoiceProblem(const Contents& c, std::int16_t client) {
  // The range test comes first because it guards the lookup in the next line. A half-deleted
  // client passes both tests, so its invoices are not orphans.
  if (client < 0 || static_cast<std::size_t>(client) >= c.clients.size()) return FindingKind::InvoiceBeyondClients;
  if (c.clients[static_cast<std::size_t>(client)] == ClientState::Deleted) return FindingKind::InvoiceOfDeletedClient;
  return std::nullopt;
}

// The invoice number comes straight from a charge record, so it may be negative or past the end;
// both count as not live.
bool LiveInvoice(const Contents& c, std::int16_t invoice) {
  return invoice >= 0 && static_cast<std::size_t>(invoice) < c.invoiceClients.size() &&
         c.invoiceClients[static_cast<std::size_t>(invoice)] != kDeletedInvoice;
}

bool OrphanInvoice(const Contents& c, std::size_t invoice) {
  return c.invoiceClients[invoice] != kDeletedInvoice && InvoiceProblem(c, c.invoiceClients[invoice]);
}

// The live charges of each live invoice, in file order, as one flat array:
// the charges of invoice i are charges[start[i]] up to charges[start[i + 1]].
struct ChargeIndex {
  std::vector<std::int32_t> start;
  std::vector<std::int32_t> charges;
  std::span<const std::int32_t> Of(std::size_t invoice) const {
    const auto from = static_cast<std::size_t>(start[invoice]);
    return {charges.data() + from, static_cast<std::size_t>(start[invoice + 1]) - from};
  }
};

// A counting sort: count the charges per invoice one place to the right, sum up to get the starts,
// then drop each charge into its range. With 3 live invoices and charges that belong to invoices
// 2, 0, 2, start goes from 0, 1, 0, 2 to 0, 1, 1, 3, and charges becomes 1, 0, 2.
ChargeIndex ChargesByInvoice(const Contents& c) {
  ChargeIndex index;
  index.start.assign(c.invoiceClients.size() + 1, 0);
  for (const Charge& charge : c.charges)
    if (LiveInvoice(c, charge.invoice)) ++index.start[static_cast<std::size_t>(charge.invoice) + 1];
  for (std::size_t i = 1; i < index.start.size(); ++i) index.start[i] += index.start[i - 1];
  index.charges.resize(static_cast<std::size_t>(index.start.back()));
  // A separate write cursor for each invoice, so that start itself stays intact for Of.
  std::vector<std::int32_t> next(index.start.begin(), index.start.end() - 1);
  for (std::size_t i = 0; i < c.charges.size(); ++i)
    if (LiveInvoice(c, c.charges[i].invoice))
      index.charges[static_cast<std::size_t>(next[static_cast<std::size_t>(c.charges[i].invoice)]++)] =
          static_cast<std::int32_t>(i);
  return index;
}

// The charges of one invoice in the order the repair numbers them.
std::vector<std::int32_t> InPresentOrder(const Contents& c, std::span<const std::int32_t> of) {
  std::vector<std::int32_t> charges(of.begin(), of.end());
  std::stable_sort(charges.begin(), charges.end(), [&](std::int32_t a, std::int32_t b) {
    const std::int16_t pa = c.charges[static_cast<std::size_t>(a)].position;
    const std::int16_t pb = c.charges[static_cast<std::size_t>(b)].position;
    if ((pa < 0) != (pb < 0)) return pb < 0;
    return pa >= 0 && pa < pb;
  });
  return charges;
}

struct PlacedCharge {
  std::int16_t position;
  std::int32_t charge;
  bool operator<(const PlacedCharge& o) const {
    // Ties go by file order, so the first of two equal Positions is the one that is shown.
    return position != o.position ? position < o.position : charge < o.charge;
  }
};

void PositionFindings(const Contents& c, const std::string& file, std::vector<Finding>& out) {
  const ChargeIndex index = ChargesByInvoice(c);
  // Reused for every invoice, so that the scan allocates nothing per invoice.
  std::vector<PlacedCharge> placed;
  std::vector<std::int32_t> duplicates, hidden;
  for (std::size_t invoice = 0; invoice < c.invoiceClients.size(); ++invoice) {
    const std::span<const std::int32_t> charges = index.Of(invoice);
    if (charges.empty()) continue;
    // The walk shows Position 0, 1, 2 ... and, of two with one Position,
    // the first in file order; whatever it does not reach is hidden.
    placed.clear();
    for (std::int32_t i : charges) placed.push_back({c.charges[static_cast<std::size_t>(i)].position, i});
    std::sort(placed.begin(), placed.end());
    duplicates.clear();
    hidden.clear();
    // The Position the walk needs next, and at the end the first one missing. Positions 0, 1, 1, 3
    // leave it at 2: the second 1 is a duplicate, and 3 is hidden.
    std::int16_t next = 0;
    for (std::size_t k = 0; k < placed.size(); ++k) {
      if (k > 0 && placed[k].position == placed[k - 1].position) duplicates.push_back(placed[k].charge);
      else if (placed[k].position == next) ++next;
    }
    for (std::size_t k = 0; k < placed.size(); ++k) {
      // A repeated Position was already taken as a duplicate, so each charge lands in one list at
      // most, even beyond the gap.
      const bool first = k == 0 || placed[k].position != placed[k - 1].position;
      if (first && (placed[k].position < 0 || placed[k].position > next)) hidden.push_back(placed[k].charge);
    }
    if (hidden.empty() && duplicates.empty()) continue;
    const std::string of = "invoice " + Number(static_cast<std::int32_t>(invoice));
    // Both lists were filled in order of Position; the messages name the charges in file order.
    std::sort(hidden.begin(), hidden.end());
    std::sort(duplicates.begin(), duplicates.end());
    if (!hidden.empty()) {
      std::string which;
      for (std::int32_t i : hidden) which += (which.empty() ? "" : ", ") + Number(i);
      out.push_back({FindingKind::PositionGap, file,
                     of + ": no line at Position " + std::to_string(next) + ", so " +
                         (hidden.size() == 1 ? "charge " + which + " is" : "charges " + which + " are") +
                         " never shown."});
    }
    for (std::int32_t i : duplicates)
      out.push_back({FindingKind::PositionDuplicate, file,
                     of + ": charge " + Number(i) + " has the Position " +
                         std::to_string(c.charges[static_cast<std::size_t>(i)].position) +
                         " of an earlier charge and is never shown."});
  }
}

// The live invoices that share a Number, one finding for each Number, in
// the order of its first invoice.
void SharedNumberFindings(const Contents& c, const std::string& file, std::vector<Finding>& out) {
  // Deleted invoices and those whose compared number is empty are left out, so blank numbers are
  // not reported as shared.
  std::vector<std::int32_t> numbered;
  for (std::size_t i = 0; i < c.invoiceClients.size(); ++i)
    if (c.invoiceClients[i] != kDeletedInvoice && !ComparedNumber(c.invoiceNumbers[i]).empty())
      numbered.push_back(static_cast<std::int32_t>(i));
  const auto number = [&](std::int32_t i) { return ComparedNumber(c.invoiceNumbers[static_cast<std::size_t>(i)]); };
  // Sorting brings equal numbers together. It is stable, so each group stays in file order and its
  // first entry is its earliest invoice.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [&](std::int32_t a, std::int32_t b) { return number(a) < number(b); });
  struct Shared {
    std::int32_t first;
    std::string text;
  };
  std::vector<Shared> shared;
  // Each round takes one run of equal numbers, from up to but not including to. A run of one is no
  // finding.
  for (std::size_t from = 0; from < numbered.size();) {
    std::size_t to = from + 1;
    while (to < numbered.size() && number(numbered[to]) == number(numbered[from])) ++to;
    if (to - from > 1) {
      std::string which;
      for (std::size_t k = from; k < to; ++k) which += (k == from ? "" : ", ") + Number(numbered[k]);
      shared.push_back({numbered[from], "invoices " + which + " share the number " + std::string(number(numbered[from])) + "."});
    }
    from = to;
  }
  // The groups stand in order of their number text here, so they are put back in order of their
  // first invoice.
  std::sort(shared.begin(), shared.end(), [](const Shared& a, const Shared& b) { return a.first < b.first; });
  for (Shared& s : shared) out.push_back({FindingKind::NumberShared, file, std::move(s.text)});
}

// The findings come out by kind: file sizes, clients, invoices, shared numbers, charges,
// Positions, amounts. It reads the paths out of c.files, so c must still hold them.
std::vector<Finding> Findings(const Contents& c) {
  std::vector<Finding> out;
  for (const FileSummary& f : c.files) {
    if (f.recordsPastEnd > 0)
      out.push_back({FindingKind::RecordsPastEnd, f.path,
                     std::to_string(f.recordsPastEnd) + (f.recordsPastEnd == 1 ? " record" : " records") + " past the " +
                         std::to_string(kMaxRecords) + "th, which no list can show."});
    if (f.tailBytes > 0)
      out.push_back({FindingKind::IncompleteTail, f.path,
                     std::to_string(f.tailBytes) + " bytes after the last whole record."});
  }
  const std::string& clientFile = c.files[0].path;
  for (std::size_t i = 0; i < c.clients.size(); ++i)
    if (c.clients[i] == ClientState::HalfDeleted)
      out.push_back({FindingKind::HalfDeletedClient, clientFile,
                     "client " + Number(static_cast<std::int32_t>(i)) +
                         " is marked deleted in only one of Name and Company."});
  const std::string& invoiceFile = c.files[1].path;
  for (std::size_t i = 0; i < c.invoiceClients.size(); ++i) {
    if (c.invoiceClients[i] == kDeletedInvoice) continue;
    const std::optional<FindingKind> problem = InvoiceProblem(c, c.invoiceClients[i]);
    if (!problem) continue;
    const FindingKind kind = *problem;
    const std::string client = "client " + std::to_string(c.invoiceClients[i] + 1);
    out.push_back({kind, invoiceFile,
                   "invoice " + Number(static_cast<std::int32_t>(i)) + " belongs to " + client +
                       (kind == FindingKind::InvoiceBeyondClients ? ", which the client file does not hold."
                                                                  : ", which is deleted.")});
  }
  SharedNumberFindings(c, invoiceFile, out);
  const std::string& chargeFile = c.files[2].path;
  for (std::size_t i = 0; i < c.charges.size(); ++i) {
    const std::int16_t invoice = c.charges[i].invoice;
    // An invoice of a deleted client still counts as live here, so its charges are not reported.
    // The repair deletes that invoice first and its charges after it, so it can delete more
    // charges than the check lists.
    if (invoice == kDeletedCharge || LiveInvoice(c, invoice)) continue;
    const bool missing = invoice < 0 || static_cast<std::size_t>(invoice) >= c.invoiceClients.size();
    out.push_back({missing ? FindingKind::ChargeOfMissingInvoice : FindingKind::ChargeOfDeletedInvoice, chargeFile,
                   "charge " + Number(static_cast<std::int32_t>(i)) + " belongs to invoice " +
                       std::to_string(invoice + 1) +
                       (missing ? ", which the invoice file does not hold." : ", which is deleted.")});
  }
  PositionFindings(c, chargeFile, out);
  const auto amountFindings = [&out](const std::vector<std::int32_t>& records, const std::string& file,
                                     const char* what) {
    for (const std::int32_t i : records)
      out.push_back({FindingKind::AmountNotANumber, file,
                     std::string(what) + " " + Number(i) +
                         " has an amount that is not a number; it is shown and counted as 0.00."});
  };
  amountFindings(c.chargesWithoutAmount, chargeFile, "charge");
  amountFindings(c.standardsWithoutAmount, c.files[3].path, "standard charge");
  return out;
}

}  // namespace

bool IntegrityReport::Readable() const {
  return std::all_of(files.begin(), files.end(), [](const FileSummary& f) { return f.readable; });
}

IntegrityReport CheckDataFiles(const Books& books) {
  Contents c = Read(books, false);
  IntegrityReport report;
  report.findings = Findings(c);
  // Moved only after Findings has used the paths in it.
  report.files = std::move(c.files);
  return report;
}

// Changes only invoice and charge records. Half-deleted clients, shared numbers, bad amounts and
// incomplete tails are left as they are.
RepairSummary RepairDataFiles(const Books& books) {
  RepairSummary summary;
  Contents c = Read(books, true);
  // This must come before any pass: with a client list cut short by a read error, good invoices
  // would look like orphans and be deleted.
  for (const FileSummary& f : c.files)
    if (!f.readable) {
      summary.status = Status::IoError(f.path, "it cannot be read");
      return summary;
    }
  ChangeSet changes;
  // These are views into the kept buffers, so marking or encoding through them edits the image
  // that is then added to the changes.
  auto invoiceImage = [&](std::size_t i) {
    return RecordImage<InvoiceRecord>(c.invoiceImages.data() + i * InvoiceRecord::kSize, InvoiceRecord::kSize);
  };
  auto chargeImage = [&](std::size_t i) {
    return RecordImage<ChargeRecord>(c.chargeImages.data() + i * ChargeRecord::kSize, ChargeRecord::kSize);
  };
  for (std::size_t i = 0; i < c.invoiceClients.size(); ++i) {
    if (!OrphanInvoice(c, i)) continue;
    MarkInvoiceDeleted(invoiceImage(i));
    changes.Add<InvoiceRecord>(books.invoiceFile, static_cast<std::int32_t>(i), invoiceImage(i));
    // The next pass relies on this: LiveInvoice now turns the invoice down, so its charges are
    // deleted too.
    c.invoiceClients[i] = kDeletedInvoice;
    ++summary.invoicesDeleted;
  }
  for (std::size_t i = 0; i < c.charges.size(); ++i) {
    if (c.charges[i].invoice == kDeletedCharge || LiveInvoice(c, c.charges[i].invoice)) continue;
    MarkChargeDeleted(chargeImage(i));
    changes.Add<ChargeRecord>(books.chargeFile, static_cast<std::int32_t>(i), chargeImage(i));
    c.charges[i].invoice = kDeletedCharge;
    ++summary.chargesDeleted;
  }
  // Built only now, so that it holds just the charges that survive both passes.
  const ChargeIndex index = ChargesByInvoice(c);
  for (std::size_t invoice = 0; invoice < c.invoiceClients.size(); ++invoice) {
    const std::span<const std::int32_t> charges = index.Of(invoice);
    if (charges.empty()) continue;
    bool renumbered = false;
    std::int16_t position = 0;
    for (std::int32_t i : InPresentOrder(c, charges)) {
      const auto at = static_cast<std::size_t>(i);
      // Only charges whose Position changes are written. In file order, Positions 0, 1, 1, 3
      // become 0, 1, 2, 3, which rewrites the third charge alone.
      if (c.charges[at].position != position) {
        EncodeInt16(chargeImage(at).data() + kChargePositionOffset, position);
        changes.Add<ChargeRecord>(books.chargeFile, i, chargeImage(at));
        ++summary.chargesRenumbered;
        renumbered = true;
      }
      ++position;
    }
    if (renumbered) ++summary.invoicesRenumbered;
  }
  // The counts were taken while planning, so they are filled in even when Apply fails; read them
  // together with the status.
  summary.status = changes.Apply(books);
  return summary;
}

}  // namespace store
