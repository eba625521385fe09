/*
 * Builds client, invoice and charge files for the benchmarks from a random generator seeded with
 * the record count, so one size gives the same data on each run. The first request for a size
 * makes the records in memory, plays through a history of billing and deleting to place the
 * charges, and writes three sets from them: one with deleted slots, one with a single heavily
 * billed client, one without free slots. Later requests get the cached description of those files.
 * One generator runs through the whole build, so adding, dropping or moving a draw changes the
 * data after it, and with it the measured times.
 */
#include "bench_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>

#include "store/records.h"

namespace bench {
namespace {

using store::ChargeRecord;
using store::ClientRecord;
using store::InvoiceRecord;

// Owns the directory from construction to destruction; a failure to create it throws, so an
// existing object has a usable path.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and path_
    // is taken from it only afterwards.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Created on first use and destroyed at normal program exit, so a run that asks for no files
// leaves no directory behind.
TempDir& Dir() {
  static TempDir dir;
  return dir;
}

// Encodes record i at byte i * kSize, so an index in the vector is also the record's number in the
// file. Invoices and charges refer to other records by these indexes.
template <class Record>
void WriteRecords(const std::filesystem::path& path, const std::vector<Record>& records) {
  std::vector<std::uint8_t> bytes(records.size() * Record::kSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    store::Encode(records[i],
                  store::RecordImage<Record>(bytes.data() + i * Record::kSize, Record::kSize));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.good()) throw std::runtime_error("cannot write " + path.string());
}

// Puts a space before each drawn word: the stem "12" with two words can give "12 Main Street".
// Words may repeat.
std::string Text(std::mt19937& random, const char* stem, int words) {
  static const char* const kWords[] = {"Acme", "Tool",   "Supply",   "North", "River",  "Works",
                                       "Main", "Street", "Hardware", "Paint", "Labour", "Parts"};
  std::string text = stem;
  for (int i = 0; i < words; ++i) {
    text += ' ';
    text += kWords[random() % std::size(kWords)];
  }
  return text;
}

// Bytes after a NUL, as rewritten records have them.
template <std::size_t N>
void Leftovers(char (&field)[N], std::mt19937& random) {
  // The byte at index used is the NUL and must stay. With N = 10 and a text of 4, indexes 5 to 9
  // get letters; a text that leaves no room after its NUL changes nothing.
  const std::size_t used = store::TextOf(field).size();
  for (std::size_t i = used + 1; i < N; ++i) field[i] = static_cast<char>('a' + random() % 26);
}

// The name carries the record's number, which keeps names distinct although the words are random.
ClientRecord MakeClient(std::mt19937& random, std::int32_t n) {
  ClientRecord c;
  store::SetText(c.Name, Text(random, ("Contact " + std::to_string(n)).c_str(), 1));
  store::SetText(c.Company, Text(random, "Company", 2));
  store::SetText(c.Address1, Text(random, "12", 2));
  store::SetText(c.City, "Springfield");
  store::SetText(c.State, "IL");
  store::SetText(c.Zip, "62701");
  store::SetText(c.Phone1, "(217) 555-0100");
  store::SetText(c.Notes, Text(random, "Notes:", 30));
  Leftovers(c.Name, random);
  Leftovers(c.Company, random);
  return c;
}

// A date of the years 1988 to 1999.
std::string Date(std::mt19937& random) {
  char text[9];
  // Days stop at 28 so that each month has them, and two digits per part fill exactly the 8
  // characters before the NUL.
  const auto month = static_cast<unsigned>(1 + random() % 12), day = static_cast<unsigned>(1 + random() % 28),
             year = static_cast<unsigned>(88 + random() % 12);
  std::snprintf(text, sizeof text, "%02u/%02u/%02u", month, day, year);
  return text;
}

// A negative client makes a deleted invoice; its other fields are filled like those of a live one.
InvoiceRecord MakeInvoice(std::mt19937& random, std::int16_t client) {
  InvoiceRecord v;
  v.ClientNumber = client;
  store::SetText(v.Date, Date(random));
  v.Paid = random() % 2 ? store::kPaidInvoice : store::kUnpaidInvoice;
  // The sum runs from 10000000 to 99999999, so a number has eight digits; nothing keeps two
  // invoices from drawing the same one.
  store::SetText(v.Number, std::to_string(10000000 + random() % 90000000));
  store::SetText(v.PrivateNotes, Text(random, "Private", 3));
  store::SetText(v.PrintedNotes, Text(random, "Thank you", 8));
  return v;
}

ChargeRecord MakeCharge(std::mt19937& random, std::int16_t invoice, std::int16_t position) {
  ChargeRecord c;
  c.InvoiceIndex = invoice;
  c.Position = position;
  store::SetText(c.Description, Text(random, "Work done:", 6));
  Leftovers(c.Description, random);
  // Leftovers may just have put a letter in this byte, so the NUL has to be set after that call.
  c.Description[ChargeRecord::kDescriptionWidth] = '\0';
  // Amounts run from 0.00 to 999.99.
  c.Amount = static_cast<float>(random() % 100000) / 100.0f;
  return c;
}

// How many lines an invoice gets: 1 to 30, most of them few (a mean of
// about 5), so that the charge file, full, holds the lines of most of the
// recent invoices.
int LineCount(std::mt19937& random) {
  const double u = static_cast<double>(random()) / static_cast<double>(std::mt19937::max());
  // The sixth power pushes most draws towards 0: u = 0.5 gives 1 + 0 = 1 line, u = 0.9 gives 1 +
  // 15 = 16, and only u = 1 gives 30.
  return 1 + static_cast<int>(29.0 * u * u * u * u * u * u);
}

// The heavy set: the invoices of `mixed` with one client's reassigned and a
// share of them given to it, and charges of which that client's invoices
// hold 20 each at random slots; the other slots are lines of other live
// invoices in file order, one in twenty deleted.
void MakeHeavy(std::mt19937& random, BenchFiles& files, const std::vector<std::int16_t>& liveClients,
               std::vector<InvoiceRecord> invoices, std::int32_t n, const std::filesystem::path& dir) {
  constexpr std::int32_t kLinesEach = 20;
  const std::int16_t heavy = files.clientWith30Invoices;
  // The client's 30 invoices go to others first, so that it ends up with just those assigned
  // below. liveClients does not contain it, so none can come back.
  for (auto& v : invoices) {
    if (v.ClientNumber == heavy) v.ClientNumber = liveClients[random() % liveClients.size()];
  }
  // At 32767 records this is 1000 invoices, at 1000 records 30. The step n / owned is then 32 or
  // 33, which keeps the last index below n. A deleted invoice at such an index becomes live again.
  const std::int32_t owned = std::max<std::int32_t>(1, n * 1000 / 32767);
  for (std::int32_t k = 0; k < owned; ++k) {
    const auto at = static_cast<std::int16_t>(k * (n / owned));
    invoices[at].ClientNumber = heavy;
    files.invoicesOfHeavyClient.push_back(at);
  }
  std::vector<std::int16_t> others;
  for (std::int32_t i = 0; i < n; ++i) {
    if (invoices[i].ClientNumber >= 0 && invoices[i].ClientNumber != heavy) others.push_back(static_cast<std::int16_t>(i));
  }

  std::vector<std::int32_t> slots(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) slots[i] = i;
  // Taking slots from the front of a shuffled permutation scatters the lines without giving one
  // slot to two invoices. About 0.61 * n slots are used, 20000 of 32767.
  std::shuffle(slots.begin(), slots.end(), random);
  std::vector<std::int16_t> owner(static_cast<std::size_t>(n), -3);  // -3: another invoice's line
  std::size_t next = 0;
  for (const std::int16_t invoice : files.invoicesOfHeavyClient) {
    for (std::int32_t k = 0; k < kLinesEach; ++k) owner[slots[next++]] = invoice;
  }
  std::vector<ChargeRecord> charges;
  std::map<std::int16_t, std::int16_t> linesSoFar;
  // Walking the slots in order makes Position rise with the slot within each invoice. A deleted
  // line gets Position 0 and must not touch linesSoFar.
  for (std::int32_t i = 0; i < n; ++i) {
    std::int16_t invoice = owner[i];
    if (invoice == -3) invoice = random() % 20 == 0 ? std::int16_t{-1} : others[random() % others.size()];
    charges.push_back(MakeCharge(random, invoice, invoice < 0 ? 0 : linesSoFar[invoice]++));
    if (owner[i] != -3) files.linesOfHeavyClient.push_back(i);
  }
  // The client file is shared with the mixed set, so files.mixed has to be filled in before this
  // call.
  files.heavy = {files.mixed.clients, (dir / "invoices-heavy.db").string(), (dir / "charges-heavy.db").string()};
  WriteRecords(files.heavy.invoices, invoices);
  WriteRecords(files.heavy.charges, charges);
}

// Record numbers are kept in 16 bits, so n can't go above 32768.
std::unique_ptr<BenchFiles> Make(std::int32_t n) {
  std::mt19937 random(static_cast<std::uint32_t>(n));
  auto files = std::make_unique<BenchFiles>();
  const auto oneIn = [&](int k) { return random() % k == 0; };

  // Clients: one in twenty deleted, but not the last nor the cascade's one.
  files->lastClient = static_cast<std::int16_t>(n - 1);
  files->clientWith30Invoices = static_cast<std::int16_t>(n / 2);
  std::vector<ClientRecord> clients;
  std::vector<std::int16_t> liveClients;
  for (std::int32_t i = 0; i < n; ++i) {
    clients.push_back(MakeClient(random, i));
    // Neither kept client enters liveClients, so random invoices never go to them: the last client
    // has none, the middle one only the 30 set below.
    const bool keep = i == files->lastClient || i == files->clientWith30Invoices;
    if (!keep && oneIn(20)) {
      // A '~' at the start of both names marks the record deleted; the rest of the text stays.
      clients.back().Name[0] = clients.back().Company[0] = '~';
    } else if (!keep) {
      liveClients.push_back(static_cast<std::int16_t>(i));
    }
  }

  // Invoices: one in twenty deleted; 30 spread over the file bill one client.
  std::vector<InvoiceRecord> invoices;
  std::vector<std::int16_t> liveInvoices;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int16_t client = liveClients[random() % liveClients.size()];
    invoices.push_back(MakeInvoice(random, oneIn(20) ? std::int16_t{-1} : client));
  }
  for (int k = 0; k < 30; ++k) {
    // At 32767 records the step is 1092, giving invoices 1, 1093 and so on to 31669. Deleted ones
    // among them become live.
    const auto at = static_cast<std::int16_t>(k * (n / 30) + 1);
    invoices[at].ClientNumber = files->clientWith30Invoices;
    files->invoicesOfThatClient.push_back(at);
  }
  for (std::int32_t i = 0; i < n; ++i) {
    if (invoices[i].ClientNumber >= 0 && invoices[i].ClientNumber != files->clientWith30Invoices) {
      liveInvoices.push_back(static_cast<std::int16_t>(i));
    }
  }
  // After the shuffle the first two entries are distinct live invoices of other clients. Later
  // code draws from index 2 on, so these two keep their exact line counts.
  std::shuffle(liveInvoices.begin(), liveInvoices.end(), random);
  files->invoiceWith20Lines = liveInvoices[0];
  files->invoiceWith30Lines = liveInvoices[1];

  // Charges, as years of use leave them: invoices get their lines one after
  // another in the order they were made, each new line taking the lowest
  // free slot or going at the end; now and then a line is deleted (closing
  // its invoice's gap) and deleted invoices lose all of theirs, so later
  // lines fill scattered holes. Once the file is full, the oldest invoices
  // are purged to make room. Finally one slot in twenty is left free.
  const std::vector<std::int16_t> special = [&] {
    std::vector<std::int16_t> v = files->invoicesOfThatClient;
    v.push_back(files->invoiceWith20Lines);
    v.push_back(files->invoiceWith30Lines);
    return v;
  }();
  // Deletes and purges pass over these invoices, because the benchmarks count on their lines.
  const auto isSpecial = [&](std::int16_t invoice) {
    return std::find(special.begin(), special.end(), invoice) != special.end();
  };
  std::vector<std::int16_t> billed = special;  // invoices that get lines, in the order made
  for (std::int32_t i = 0; i < n; ++i) {
    if (!isSpecial(static_cast<std::int16_t>(i))) billed.push_back(static_cast<std::int16_t>(i));
  }
  // Sorted, the list holds each number from 0 to n - 1 once, deleted invoices included: they are
  // billed first and lose their lines later.
  std::sort(billed.begin(), billed.end());

  std::vector<ChargeRecord> charges;
  // A charge slot is either in freeSlots or in one list of linesOf. Both containers are ordered,
  // so begin() gives the lowest free slot and the oldest invoice.
  std::set<std::int32_t> freeSlots;
  std::map<std::int16_t, std::vector<std::int32_t>> linesOf;  // slots in Position order
  const auto deleteLine = [&](std::int16_t invoice, std::size_t position) {
    auto& lines = linesOf[invoice];
    const std::int32_t slot = lines[position];
    charges[slot].InvoiceIndex = -1;
    freeSlots.insert(slot);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(position));
    // Closes the gap: with Position 1 of four lines deleted, the former 2 and 3 become 1 and 2.
    for (std::size_t p = position; p < lines.size(); ++p)
      charges[lines[p]].Position = static_cast<std::int16_t>(p);
    // No empty list may stay, since its size is used as a divisor when a line is drawn. The erase
    // ends the life of the reference lines, so it comes last.
    if (lines.empty()) linesOf.erase(invoice);
  };
  const auto deleteSomeLine = [&] {
    // A draw that hits a special invoice uses up a try, so a call may delete nothing.
    for (int tries = 0; tries < 100 && !linesOf.empty(); ++tries) {
      auto it = linesOf.begin();
      std::advance(it, static_cast<std::ptrdiff_t>(random() % linesOf.size()));
      if (isSpecial(it->first)) continue;
      deleteLine(it->first, random() % it->second.size());
      return;
    }
  };
  // Deleting from the end spares the renumbering, and deleteLine drops the map entry with the last
  // line, which ends the loop.
  const auto deleteInvoiceLines = [&](std::int16_t invoice) {
    while (linesOf.count(invoice)) deleteLine(invoice, linesOf[invoice].size() - 1);
  };
  const auto purgeOldest = [&] {
    for (const auto& [invoice, lines] : linesOf) {
      if (!isSpecial(invoice)) {
        // The map entry being visited is gone after this call, so the loop must be left at once.
        deleteInvoiceLines(invoice);
        return;
      }
    }
  };
  const auto addLine = [&](std::int16_t invoice) {
    auto& lines = linesOf[invoice];
    // The number of lines so far is the new line's Position, so the record is made before its slot
    // is appended.
    ChargeRecord line = MakeCharge(random, invoice, static_cast<std::int16_t>(lines.size()));
    std::int32_t slot;
    if (!freeSlots.empty()) {
      slot = *freeSlots.begin();
      freeSlots.erase(freeSlots.begin());
      charges[slot] = line;
    } else {
      slot = static_cast<std::int32_t>(charges.size());
      charges.push_back(line);
    }
    lines.push_back(slot);
  };
  std::multimap<std::size_t, std::int16_t> invoiceDeletions;  // step -> invoice
  for (std::size_t step = 0; step < billed.size(); ++step) {
    const std::int16_t invoice = billed[step];
    const int count = invoice == files->invoiceWith20Lines   ? 20
                      : invoice == files->invoiceWith30Lines ? 30
                      : isSpecial(invoice)                  ? 1 + static_cast<int>(random() % 10)
                                                             : LineCount(random);
    // Special invoices hold at most 20 + 30 + 30 * 10 = 350 lines, so in a full file larger than
    // that there is a line to purge.
    for (int k = 0; k < count; ++k) {
      while (freeSlots.empty() && static_cast<std::int32_t>(charges.size()) >= n) purgeOldest();
      addLine(invoice);
    }
    if (invoices[invoice].ClientNumber < 0)
      invoiceDeletions.emplace(step + 1 + random() % 50, invoice);
    if (oneIn(5)) deleteSomeLine();
    // Keys are in step order, so the walk stops at the first deletion not yet due. A deleted
    // invoice keeps its lines for 1 to 50 steps, long enough for others to be placed behind them.
    for (auto due = invoiceDeletions.begin();
         due != invoiceDeletions.end() && due->first <= step;) {
      deleteInvoiceLines(due->second);
      due = invoiceDeletions.erase(due);
    }
  }
  // Deletions due after the last step are still waiting here.
  for (const auto& [step, invoice] : invoiceDeletions) deleteInvoiceLines(invoice);
  while (static_cast<std::int32_t>(charges.size()) < n || !freeSlots.empty()) {
    addLine(liveInvoices[2 + random() % (liveInvoices.size() - 2)]);
  }
  // Mixes single lines with whole invoices, so holes come alone and in groups. A whole invoice can
  // take the count past n / 20, which is 1638 at 32767 records.
  while (static_cast<std::int32_t>(freeSlots.size()) < n / 20) {
    if (oneIn(2)) {
      deleteSomeLine();
    } else {
      auto it = linesOf.begin();
      std::advance(it, static_cast<std::ptrdiff_t>(random() % linesOf.size()));
      if (!isSpecial(it->first)) deleteInvoiceLines(it->first);
    }
  }
  // The list is in Position order, so entry 15 is the slot of Position 15.
  files->middleLineOf30 = static_cast<std::int16_t>(linesOf[files->invoiceWith30Lines][15]);

  const std::filesystem::path dir = Dir().Path() / std::to_string(n);
  std::filesystem::create_directories(dir);
  files->mixed = {(dir / "clients.db").string(), (dir / "invoices.db").string(),
                  (dir / "charges.db").string()};
  files->full = {(dir / "clients-full.db").string(), (dir / "invoices-full.db").string(),
                 (dir / "charges-full.db").string()};
  WriteRecords(files->mixed.clients, clients);
  WriteRecords(files->mixed.invoices, invoices);
  WriteRecords(files->mixed.charges, charges);
  // Works on its own copy of the invoices, and must run before the loops below wipe out the
  // deletion marks.
  MakeHeavy(random, *files, liveClients, invoices, n, dir);
  for (auto& c : clients) c.Name[0] = c.Company[0] = 'X';
  // Only negative numbers change: deleted invoices fall to client 0 and deleted charges to invoice
  // 0, where they keep their old Position.
  for (auto& v : invoices) v.ClientNumber = std::max<std::int16_t>(v.ClientNumber, 0);
  for (auto& c : charges) c.InvoiceIndex = std::max<std::int16_t>(c.InvoiceIndex, 0);
  WriteRecords(files->full.clients, clients);
  WriteRecords(files->full.invoices, invoices);
  WriteRecords(files->full.charges, charges);
  return files;
}

}  // namespace

// The reference stays valid to the end of the program, as entries are never removed. If Make
// throws, the entry stays null and the next call tries again.
const BenchFiles& FilesOfSize(std::int32_t records) {
  static std::map<std::int32_t, std::unique_ptr<BenchFiles>> made;
  auto& files = made[records];
  if (!files) files = Make(records);
  return *files;
}

void PlainRead(const std::vector<std::string>& paths) {
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  // Allocated once and reused, so that later calls measure reading and not allocation.
  static const auto buffer = std::make_unique<char[]>(kBlock);
  for (const std::string& path : paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    while (::read(fd, buffer.get(), kBlock) > 0) {
    }
    ::close(fd);
  }
}

// The journal path follows the client file, so the mixed and heavy sets, which share that file,
// share the journal too.
store::Books BooksOf(const FileSet& files) {
  return {files.clients, files.invoices, files.charges, files.charges + ".none", files.clients + ".journal"};
}

}  // namespace bench
