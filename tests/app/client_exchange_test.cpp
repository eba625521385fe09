// Clients in and out: import-clients and export-clients run as a user runs
// them, the real program in a data home of its own, the client file's bytes
// checked record by record.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/client_fields.h"
#include "store/records.h"
#include "tests/app/program_run.h"
#include "tests/store/store_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace store_test;

using app_test::Outcome;
using app_test::Quorvane;

// A client as the client file holds it; texts in Windows-1252, in the order
// Name, Company, Address1, Address2, City, State, Zip, Phone1, Phone2, Fax,
// Notes; fields not given are empty.
Bytes Client(const std::vector<std::string>& fields) {
  store::ClientRecord client;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const std::span<char> field = store::ClientFields(client)[f];
    std::copy(fields[f].begin(), fields[f].end(), field.data());
  }
  return ImageOf(client);
}

Bytes Records(const std::vector<std::vector<std::string>>& clients) {
  Bytes all;
  for (const auto& c : clients) {
    const Bytes one = Client(c);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

// Every file below `dir`, by its path, with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    files[e.path().string()] = e.is_regular_file() ? testsupport::ReadFile(e.path().string()) : "(folder)";
  return files;
}

std::vector<std::filesystem::path> Backups(const std::filesystem::path& home) {
  std::vector<std::filesystem::path> folders;
  if (std::filesystem::exists(home / "backups"))
    for (const auto& e : std::filesystem::directory_iterator(home / "backups")) folders.push_back(e.path());
  return folders;
}

class ClientExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"clients.db", "invoices.db", "charges.db", "scharges.db"}) WriteFile(home.path() / f, {});
  }
  Outcome Import(const std::string& name, const std::string& bytes) {
    testsupport::WriteFile(input.File(name), bytes);
    return Quorvane(home.path().string(), {"import-clients", input.File(name)});
  }
  Bytes Read(const char* file) { return ReadFile(home.path() / file); }
  testsupport::TempDir home, input;
};

struct GoodInput {
  const char* what;
  const char* file;
  std::string bytes;
  std::vector<std::vector<std::string>> stored;  // Windows-1252
};

// Read in by each kind of file: the stored records, byte for byte.
TEST_F(ClientExchange, EachKindOfFileImportsIntoTheClientFileByteForByte) {
  const std::vector<GoodInput> inputs{
      {"a spreadsheet's CSV: byte-order mark, CR LF, quoted commas, quotes and line breaks, columns in any order "
       "and case, missing columns empty",
       "book.csv",
       "\xEF\xBB\xBF" "company,NAME, Zip ,Notes,phone1\r\n"
       "\"Caf\xC3\xA9 Rue, Inc\",\"Jo \"\"JJ\"\" Smith\",02134,\"first line\r\nsecond, \"\"quoted\"\"\",555-0100\r\n"
       "\xE2\x82\xAC" "uro GmbH,Ann,,\"a\nb\",\r\n",
       {{"Jo \"JJ\" Smith", "Caf\xE9 Rue, Inc", "", "", "", "", "02134", "555-0100", "", "",
         "first line\r\nsecond, \"quoted\""},
        {"Ann", "\x80uro GmbH", "", "", "", "", "", "", "", "", "a\r\nb"}}},
      {"a CSV with LF line ends, an empty line passed over, fields at their widths",
       "list.txt",
       "Name,State,City,Phone2,Fax,Address1,Address2\n\nBo,MA,Springfield City Hall,(555) 555-0199x1,555-0111,"
       "1234567890123456789012345678901234567890,\n",
       {{"Bo", "", "1234567890123456789012345678901234567890", "", "Springfield City Hall", "MA", "", "",
         "(555) 555-0199x1", "555-0111"}}},
      {"vCard 3.0 by RFC 2426: folded lines, \\, \\; \\n, TYPE lists, a fax, an organization with its unit",
       "people.vcf",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Frank Dawson\r\nN:Dawson;Frank;;;\r\nORG:Lotus Development Corporation\r\n"
       "ADR;TYPE=WORK,POSTAL,PARCEL:;Suite 4\\, East;6544 Battleford Drive\r\n ;Raleigh;NC;27613-3502;U.S.A.\r\n"
       "TEL;TYPE=VOICE,MSG,WORK:+1-919-676-9515\r\nTEL;TYPE=FAX,WORK:+1-919-676-9564\r\n"
       "EMAIL;TYPE=INTERNET,PREF:Frank_Dawson@Lotus.com\r\nNOTE:Call first\\nthen visit\\; no \\\\ calls\r\n"
       "END:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Tim Howes\r\nORG:Netscape Communications Corp.;Directory\r\n"
       "TEL;TYPE=WORK:+1-415-937-3419\r\nTEL;TYPE=PAGER:+1-415-000-0000\r\nTEL;TYPE=CELL:+1-415-555-0101\r\n"
       "TEL;TYPE=HOME:+1-415-555-0102\r\nEND:VCARD\r\n",
       {{"Frank Dawson", "Lotus Development Corporation", "6544 Battleford Drive", "Suite 4, East", "Raleigh", "NC",
         "27613-3502", "+1-919-676-9515", "", "+1-919-676-9564", "Call first\r\nthen visit; no \\ calls"},
        {"Tim Howes", "Netscape Communications Corp., Directory", "", "", "", "", "", "+1-415-937-3419",
         "+1-415-555-0101"}}},
      {"vCard 4.0 by RFC 6350: quoted TYPE lists, tel: URIs, a group, LF line ends",
       "x.vcf",
       "BEGIN:VCARD\nVERSION:4.0\nFN:Simon Perreault\nN:Perreault;Simon;;;ing. jr,M.Sc.\n"
       "item1.ORG:Viagenie\nTEL;VALUE=uri;PREF=1;TYPE=\"voice,home\":tel:+1-418-656-9254\n"
       "TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501\n"
       "ADR;TYPE=work:;;2875 Laurier;Quebec;QC;G1V 2M2;Canada\nEND:VCARD\n",
       {{"Simon Perreault", "Viagenie", "2875 Laurier", "", "Quebec", "QC", "G1V 2M2", "+1-418-656-9254",
         "+1-418-262-6501"}}},
      {"vCard 2.1: QUOTED-PRINTABLE with soft line breaks, CHARSET, bare types, a card named by its N",
       "phone.vcf",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1:M\xFCller;J\xFCrgen\r\n"
       "ORG;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:B=C3=A4ckerei =\r\nSonnenschein\r\n"
       "TEL;WORK;VOICE:+49 30 1234\r\nTEL;FAX:+49 30 1235\r\n"
       "NOTE;ENCODING=QUOTED-PRINTABLE:Erste Zeile=0D=0AZweite =3D Zeile\r\n"
       "ADR;HOME:;;Hauptstr. 1;Berlin;;10115;\r\nEND:VCARD\r\n",
       {{"J\xFCrgen M\xFCller", "B\xE4" "ckerei Sonnenschein", "Hauptstr. 1", "", "Berlin", "", "10115",
         "+49 30 1234", "", "+49 30 1235", "Erste Zeile\r\nZweite = Zeile"}}},
  };
  for (const GoodInput& in : inputs) {
    SCOPED_TRACE(in.what);
    SetUp();
    const Outcome run = Import(in.file, in.bytes);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Added " + std::to_string(in.stored.size()) + " clients, skipped 0 already there.\n");
    EXPECT_EQ(Read("clients.db"), Records(in.stored));
    std::filesystem::remove_all(home.path() / "backups");
  }
}

struct Refusal {
  const char* what;
  const char* file;
  std::string bytes;
  std::string message;  // a line standard error holds
};

// Each refusal names its place and field, exits 1, and changes nothing.
TEST_F(ClientExchange, EachRefusalNamesTheRowOrCardAndChangesNothing) {
  const std::string header = "Name,Company,Zip,City,Notes\r\n";
  const std::vector<Refusal> refusals{
      {"a value longer than its field", "a.csv", header + "Ann,A,02134,x,\r\nBo,B,021340213402134,x,\r\n",
       "row 3, Zip: is 15 characters long; the field holds 10."},
      {"a character Windows-1252 cannot hold", "a.csv", header + "\xCE\xA9mega,B,,,\r\n",
       "row 2, Name: holds \xE2\x80\x9C\xCE\xA9\xE2\x80\x9D (U+03A9), which Windows-1252 cannot hold."},
      {"no valid UTF-8", "a.csv", header + "Ann,Caf\xE9,,,\r\n", "row 2, Company: is no valid UTF-8"},
      {"an unknown column", "a.csv", "Name,Email\r\nAnn,ann@example.com\r\n",
       "row 1: the column \"Email\" is no client field"},
      {"a column named twice", "a.csv", "Name,name\r\nAnn,Ann\r\n", "row 1: the column Name is named twice."},
      {"a row of too few fields", "a.csv", header + "Ann,A\r\n", "row 2: 2 fields, but the header names 5 columns."},
      {"a quote inside an unquoted field", "a.csv", header + "Ann,A \"B\",,,\r\n",
       "row 2, field 2: a double quote inside a field that does not begin with one"},
      {"a quoted field never closed", "a.csv", header + "Ann,\"A,,,\r\n",
       "row 2, field 2: the quoted field has no closing double quote."},
      {"a line break outside Notes", "a.csv", header + "Ann,A,,\"North\nSide\",\r\n",
       "row 2, City: holds a line break, which only Notes can hold."},
      {"a name with the deletion mark", "a.csv", header + "~Ann,A,,,\r\n",
       "row 2, Name: begins with \"~\", which marks a deleted client in the client file."},
      {"an empty file", "a.csv", "", "row 1 names no columns"},
      {"a card without its end", "a.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\n",
       "card 1 (line 1) has no END:VCARD."},
      {"a card line without a colon", "a.vcf",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN Bo\r\nEND:VCARD\r\n",
       "card 2, line 7: no colon between a property's name and its value."},
      {"a card of an unknown version", "a.vcf", "BEGIN:VCARD\r\nVERSION:5.0\r\nFN:Ann\r\nEND:VCARD\r\n",
       "card 1 (line 1) is of VERSION 5.0; the versions read are 2.1, 3.0 and 4.0."},
      {"a card's field too long", "a.vcf",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nADR:;;;;TX;;\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bo Bright\r\nADR:;;;;Texas;;\r\nEND:VCARD\r\n",
       "card 2 (Bo Bright), State: is 5 characters long; the field holds 2."},
      {"a card in a charset that is no charset", "a.vcf",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=NO-SUCH-SET:Ann\r\nEND:VCARD\r\n",
       "card 1, line 3, FN: the value cannot be read in its CHARSET no-such-set."},
      {"text outside the cards", "a.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\nFN:Bo\r\n",
       "line 5 stands outside a card (BEGIN:VCARD ... END:VCARD)."},
  };
  WriteFile(home.path() / "clients.db", Records({{"Old", "Client"}}));
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    const std::map<std::string, std::string> before = Snapshot(home.path());
    const Outcome run = Import(r.file, r.bytes);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("quorvane: " + input.File(r.file) + ": " + r.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("quorvane: nothing was imported.\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Snapshot(home.path()), before) << "nothing written, no backup";
  }
}

// New clients take the free slots first, then the end; a reused slot first
// loses the invoices and lines that still name it, all in one change; the
// backup holds the files as they were; equal clients are skipped.
TEST_F(ClientExchange, NewClientsTakeFreeSlotsFirstAfterABackup) {
  const Bytes ann = Client({"Ann", "A"});
  WriteFile(home.path() / "clients.db", Join({ann, ClientBytes("~", "~"), Client({"Bo", "B"})}));
  // Invoice 1 names the deleted slot: a delete that did not finish.
  WriteFile(home.path() / "invoices.db", Join({InvoiceBytes(0, "1"), InvoiceBytes(1, "2")}));
  WriteFile(home.path() / "charges.db", Join({ChargeBytes(1, 0), ChargeBytes(0, 0), ChargeBytes(1, 1)}));
  const std::map<std::string, std::string> before = Snapshot(home.path());

  const Outcome run = Import("new.csv", "Name,Company\r\nAnn,A\r\nCy,C\r\nDee,D\r\nCy,C\r\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Added 2 clients, skipped 2 already there.\n");
  EXPECT_EQ(Read("clients.db"), Join({ann, Client({"Cy", "C"}), Client({"Bo", "B"}), Client({"Dee", "D"})}));
  const Bytes invoices = Read("invoices.db"), charges = Read("charges.db");
  EXPECT_EQ(RecordAt(invoices, store::InvoiceRecord::kSize, 0), InvoiceBytes(0, "1"));
  Bytes deleted = InvoiceBytes(1, "2");
  deleted[0] = deleted[1] = 0xFF;
  EXPECT_EQ(RecordAt(invoices, store::InvoiceRecord::kSize, 1), deleted);
  for (std::size_t c : {0u, 2u}) EXPECT_EQ(Le16(-1), Bytes(charges.begin() + c * 271, charges.begin() + c * 271 + 2));
  EXPECT_EQ(RecordAt(charges, store::ChargeRecord::kSize, 1), ChargeBytes(0, 0));

  const std::vector<std::filesystem::path> backups = Backups(home.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].filename().string().rfind("import-", 0), 0u);
  for (const char* f : {"clients.db", "invoices.db", "charges.db", "scharges.db"})
    EXPECT_EQ(testsupport::ReadFile((backups[0] / f).string()), before.at(home.File(f))) << f;
  EXPECT_EQ(testsupport::ReadFile((backups[0] / "quorvan.ini").string()), testsupport::ReadFile(home.File("quorvan.ini")))
      << "with the settings";
  EXPECT_EQ(Quorvane(home.path().string(), {"check"}).status, 0);

  // Nothing new: nothing written, no backup.
  const Outcome again = Import("new.csv", "Name,Company\r\nDee,D\r\n");
  EXPECT_EQ(again.out, "Added 0 clients, skipped 1 already there.\n");
  EXPECT_EQ(Backups(home.path()).size(), 1u);
}

// A client marked deleted in one field alone is one the client list shows:
// an import never takes its slot nor its invoice, `check` reports it and
// `check --repair` leaves it as it is.
TEST_F(ClientExchange, AClientMarkedInOneFieldAloneIsNeverOverwritten) {
  const Bytes half = Client({"~Ann", "Acme"});
  WriteFile(home.path() / "clients.db", Join({Client({"Bo", "B"}), half}));
  WriteFile(home.path() / "invoices.db", InvoiceBytes(1, "7"));
  WriteFile(home.path() / "charges.db", ChargeBytes(0, 0));
  const Bytes invoices = Read("invoices.db"), charges = Read("charges.db");

  const Outcome run = Import("one.csv", "Name,Company\r\nCy,C\r\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("clients.db"), Join({Client({"Bo", "B"}), half, Client({"Cy", "C"})}));
  EXPECT_EQ(Read("invoices.db"), invoices) << "the invoice is still billed to Ann";
  EXPECT_EQ(Read("charges.db"), charges);

  const std::string finding = "  client 2 is marked deleted in only one of Name and Company.\n";
  const Outcome check = Quorvane(home.path().string(), {"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find(finding), std::string::npos) << check.out;
  const Outcome repair = Quorvane(home.path().string(), {"check", "--repair"});
  EXPECT_EQ(repair.status, 1) << repair.err;
  EXPECT_NE(repair.out.find(finding), std::string::npos) << repair.out;
  EXPECT_EQ(RecordAt(Read("clients.db"), store::ClientRecord::kSize, 1), half);
  EXPECT_EQ(Read("invoices.db"), invoices);
}

// What the editor cannot type aside, every byte of every field comes back.
TEST_F(ClientExchange, AnExportImportsIntoAnEmptyDataHomeAsTheSameClients) {
  const std::string notes = "Line one, with \"quotes\"; a \\ and a comma\r\n" + std::string(300, 'x') +
                            "\r\n\x80\x81\x8D\xE9\xFF \xA0" "end";
  const std::vector<std::vector<std::string>> clients{
      {"Jo \"JJ\" Smith", "Caf\xE9 Rue; Inc, Ltd", "1 Main St, Apt 2", "c/o \\Ops\\", "Saint-\xC9tienne", "MA",
       "02134-0001", "", "(555) 555-0100", "555;0101", notes},
      {" Lead and trail ", std::string(40, 'C'), std::string(40, '\xE4'), "", std::string(22, 'z'), "X", "",
       "+1 (555) 0100 x", "", "", ""},
      {"", "Company only"},
  };
  WriteFile(home.path() / "clients.db",
            Join({Client(clients[0]), ClientBytes("~", "~"), Client(clients[1]), Client(clients[2])}));
  for (const char* format : {"--csv", "--vcard"}) {
    SCOPED_TRACE(format);
    const std::string out = input.File(std::string("out") + format);
    const Outcome exported = Quorvane(home.path().string(), {"export-clients", format, out});
    ASSERT_EQ(exported.status, 0) << exported.err;
    testsupport::TempDir empty;
    const Outcome imported = Quorvane(empty.path().string(), {"import-clients", out});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "Added 3 clients, skipped 0 already there.\n");
    EXPECT_EQ(ReadFile(empty.path() / "clients.db"), Records(clients));
  }
  const Outcome csv = Quorvane(home.path().string(), {"export-clients"});
  EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")), "Name,Company,Address1,Address2,City,State,Zip,Phone1,Phone2,Fax,Notes");
  const Outcome vcard = Quorvane(home.path().string(), {"export-clients", "--vcard", "-"});
  std::size_t from = 0;
  for (std::size_t end; (end = vcard.out.find("\r\n", from)) != std::string::npos; from = end + 2)
    EXPECT_LE(end - from, 75u) << vcard.out.substr(from, end - from);
  EXPECT_EQ(from, vcard.out.size());
  EXPECT_EQ(Quorvane(home.path().string(), {"export-clients", "--csv", "--vcard"}).status, 2);
  EXPECT_EQ(Quorvane(home.path().string(), {"import-clients"}).status, 2);
}

// A file addresses 32767 clients: an import that would pass that is refused
// whole; one that fills the file exactly is taken.
TEST_F(ClientExchange, MoreClientsThanTheFileAddressesAreRefused) {
  std::string rows = "Name\r\n";
  for (int i = 0; i <= store::kMaxRecords; ++i) rows += "C" + std::to_string(i) + "\r\n";
  const Outcome tooMany = Import("many.csv", rows);
  EXPECT_EQ(tooMany.status, 1);
  EXPECT_NE(tooMany.err.find("has room for 32767 more clients (a data file addresses 32767 records), and the import "
                             "adds 32768; nothing was imported."),
            std::string::npos)
      << tooMany.err;
  EXPECT_EQ(Read("clients.db"), Bytes());

  // 32765 clients (zero bytes: live, empty), slot 5 deleted: room for three.
  const std::filesystem::path file = home.path() / "clients.db";
  MakeZeroFile(file, store::ClientRecord::kSize, store::kMaxRecords - 2);
  {
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    for (long at : {5L * 2300, 5L * 2300 + 41}) {
      std::fseek(f, at, SEEK_SET);
      std::fputc('~', f);
    }
    std::fclose(f);
  }
  const Outcome four = Import("four.csv", "Name\r\nA\r\nB\r\nC\r\nD\r\n");
  EXPECT_EQ(four.status, 1);
  EXPECT_NE(four.err.find("has room for 3 more clients"), std::string::npos) << four.err;
  EXPECT_TRUE(Backups(home.path()).empty());
  const Outcome three = Import("three.csv", "Name\r\nA\r\nB\r\nC\r\n");
  ASSERT_EQ(three.status, 0) << three.err;
  const Bytes all = Read("clients.db");
  ASSERT_EQ(all.size(), std::size_t{store::kMaxRecords} * store::ClientRecord::kSize);
  EXPECT_EQ(RecordAt(all, store::ClientRecord::kSize, 5), Client({"A"}));
  EXPECT_EQ(RecordAt(all, store::ClientRecord::kSize, 32765), Client({"B"}));
  EXPECT_EQ(RecordAt(all, store::ClientRecord::kSize, 32766), Client({"C"}));
}

TEST_F(ClientExchange, AnImportIsRefusedWhileTheProgramRuns) {
  WriteFile(home.path() / "clients.db", Records({{"Ann"}}));
  const Bytes clients = Read("clients.db");
  Outcome run;
  {
    const app_test::RunningProgram program(home.path().string());
    run = Import("new.csv", "Name\r\nBo\r\n");
  }
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorvane: the data home " + home.path().string() +
                        " is in use by Quorvane or by another repair or import; wait for it to end, or close it.\n");
  EXPECT_EQ(Read("clients.db"), clients);
  EXPECT_TRUE(Backups(home.path()).empty());
}

// A command's standard output, or nothing when it could not run.
std::optional<std::string> Output(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  return ::pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

// Cards as a real address book's library writes and reads them: Python's
// vobject (Debian's python3-vobject).
TEST_F(ClientExchange, CardsWrittenByVobjectImportAndTheExportedCardsReadBackWithIt) {
  const std::string python = "/usr/bin/python3", script = QUORVANE_SOURCE_DIR "/tests/app/vobject_cards.py";
  if (!Output(python + " -c 'import vobject' 2>/dev/null"))
    GTEST_SKIP() << python << " with vobject (python3-vobject) is not installed";
  const std::string cards = input.File("vobject.vcf");
  ASSERT_TRUE(Output(python + " " + script + " write " + cards));
  const Outcome run = Quorvane(home.path().string(), {"import-clients", cards});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("clients.db"),
            Records({{"Zo\xEB \xC5ngstr\xF6m", "Sm\xF6rg\xE5s AB, Sales", "Storgatan 1", "Box 7", "Malm\xF6", "SK",
                      "211 22", "+46 40 123", "+46 70 555", "+46 40 124",
                      "Met at the fair, 2026; prefers e-mail \x96 or a letter to the Malm\xF6 office, which is "
                      "open\r\non weekdays"},
                     {"Bo"}}));

  const std::string exported = input.File("exported.vcf");
  ASSERT_EQ(Quorvane(home.path().string(), {"export-clients", "--vcard", exported}).status, 0);
  const std::optional<std::string> read = Output(python + " " + script + " read " + exported);
  ASSERT_TRUE(read) << "vobject could not read the exported cards";
  EXPECT_EQ(*read,
            "card\nVERSION='4.0'\nFN='Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m'\n"
            "N=<Name:  Zo\xC3\xAB  \xC3\x85ngstr\xC3\xB6m >\nORG=['Sm\xC3\xB6rg\xC3\xA5s AB, Sales']\n"
            "ADR=['', 'Box 7', 'Storgatan 1', 'Malm\xC3\xB6', 'SK', '211 22']\n"
            "TEL;voice='+46 40 123'\nTEL;voice='+46 70 555'\nTEL;fax='+46 40 124'\n"
            "NOTE='Met at the fair, 2026; prefers e-mail \xE2\x80\x93 or a letter to the Malm\xC3\xB6 office, which is "
            "open\\non weekdays'\n"
            "card\nVERSION='4.0'\nFN='Bo'\nN=<Name:    Bo >\n");
}

// A table as Python's csv module writes it by a spreadsheet's rules (its
// "excel" dialect: CR LF, quotes only where needed, doubled inside).
TEST_F(ClientExchange, ACsvWrittenByASpreadsheetsRulesImports) {
  const std::string python = "/usr/bin/python3", table = input.File("excel.csv");
  const std::string program =
      "import csv, sys\n"
      "with open(sys.argv[1], 'w', newline='', encoding='utf-8-sig') as f:\n"
      "    w = csv.writer(f, dialect='excel')\n"
      "    w.writerow(['Name', 'Company', 'Address1', 'City', 'Notes'])\n"
      "    w.writerow(['O\\'Neil, Pat', 'Pat \"The Pipe\" Plumbing', '12 Elm St', 'Boston', 'Ring twice,\\nthen wait'])\n"
      "    w.writerow(['Zo\\u00eb', '', ' spaced ', 'Malm\\u00f6', ''])\n";
  testsupport::WriteFile(input.File("write_csv.py"), program);
  if (!Output(python + " " + input.File("write_csv.py") + " " + table + " 2>/dev/null"))
    GTEST_SKIP() << python << " is not installed";
  ASSERT_NE(testsupport::ReadFile(table).find("\"O'Neil, Pat\",\"Pat \"\"The Pipe\"\" Plumbing\""), std::string::npos)
      << testsupport::ReadFile(table);
  const Outcome run = Quorvane(home.path().string(), {"import-clients", table});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("clients.db"),
            Records({{"O'Neil, Pat", "Pat \"The Pipe\" Plumbing", "12 Elm St", "", "Boston", "", "", "", "", "",
                      "Ring twice,\r\nthen wait"},
                     {"Zo\xEB", "", " spaced ", "", "Malm\xF6"}}));
}

}  // namespace
