// Files that real address books and spreadsheets write, made by those
// programs where Debian has them (Python's csv and vobject, khard, abook,
// ssconvert from gnumeric), and samples in the shapes of the Google,
// Outlook and Thunderbird exports (tests/app/address_books/, written from
// their documented headers): each imports with its fields where a user
// expects them, through the real program; the export is read back by
// vobject and listed by khard. A test whose program is missing skips,
// naming it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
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
Bytes Records(const std::vector<std::vector<std::string>>& clients) {
  Bytes all;
  for (const auto& fields : clients) {
    store::ClientRecord client;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const std::span<char> field = store::ClientFields(client)[f];
      std::copy(fields[f].begin(), fields[f].end(), field.data());
    }
    const Bytes one = ImageOf(client);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

// Whether a program is on PATH.
bool Installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  for (std::string dirs = path ? path : ""; !dirs.empty();) {
    const std::size_t colon = dirs.find(':');
    const std::string dir = dirs.substr(0, colon);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    dirs = colon == std::string::npos ? "" : dirs.substr(colon + 1);
  }
  return false;
}

class AddressBookFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {"clients.db", "invoices.db", "charges.db", "scharges.db"}) WriteFile(home.path() / f, {});
  }
  Bytes Read(const char* file) { return ReadFile(home.path() / file); }
  Outcome Import(const std::string& file) { return Quorvane(home.path().string(), {"import-clients", file}); }
  testsupport::TempDir home, input;
};

struct Sample {
  const char* file;  // in tests/app/address_books/
  std::vector<std::vector<std::string>> stored;  // Windows-1252
  std::string out;  // standard output
};

// The exports' shapes as their makers document them: every column in its
// place, multi-valued cells, labels, Outlook's Windows-1252 and its default
// values, Thunderbird's empty last column.
TEST_F(AddressBookFiles, TheCommonExportsImportWithTheirFieldsWhereAUserExpectsThem) {
  const std::vector<Sample> samples{
      {"google_contacts.csv",
       {{"Ann Marie Lee", "Lee Plumbing", "100 Market St", "Suite 400", "San Francisco", "CA", "94105",
         "+1 415-555-0100", "+1 415-555-0101", "+1 415-555-0199", "E-mail: ann@leeplumbing.example\r\nPrefers mornings"},
        {"", "Acme Hardware", "", "", "", "", "", "(415) 555-0150"}},
       "Added 2 clients, skipped 0 already there.\nPassed over 1 blank row.\n"
       "Not imported: Organization Title, Labels, E-mail 2 - Value, Phone 1 - Value, Address 1 - Formatted, "
       "Address 1 - Street, Address 1 - City, Address 1 - Region, Address 1 - Postal Code, Address 2 - Country.\n"},
      {"google_csv.csv",
       {{"Robert Smith Jr.", "Smith & Sons, Accounts", "1 Harbour Rd", "Unit 7", "Portland", "OR", "97201",
         "+1 503 555-0142", "(503) 555-0144", "", "E-mail: bob@smith.example\r\nNet 30"}},
       "Added 1 client, skipped 0 already there.\nNot imported: Group Membership.\n"},
      {"outlook.csv",
       {{"J\xFCrgen M\xFCller", "M\xFCller B\xE4" "ckerei, Versand", "Hauptstra\xDF" "e 1", "Hinterhaus", "Springfield",
         "MA", "01101", "(413) 555-0142", "(413) 555-0144", "(413) 555-0143",
         "E-mail: juergen@mueller.example\r\nBread every Friday \x96 no gluten"},
        {"Kim Nguyen", "", "22 Birch Ave", "", "Toronto", "ON", "M4C 1A1", "+14165550188x12"}},
       "Added 2 clients, skipped 0 already there.\nNot imported: Title, Job Title, Business Country/Region, Home "
       "Phone, Anniversary, Birthday, Gender, Priority, Private, Sensitivity, Web Page.\n"},
      {"thunderbird.csv",
       {{"Maria Rossi", "Studio Rossi, Grafica", "Piazza della Signoria 1", "Scala B", "Firenze", "FI", "50122",
         "+39 055 123 456", "+39 333 123 4567", "+39 055 123 457", "E-mail: maria@rossi.example\r\nSpeaks English"}},
       "Added 1 client, skipped 0 already there.\nNot imported: Secondary Email, Home Address, Home City, Home "
       "ZipCode, Home Country, Work Country, Birth Year, Birth Month, Birth Day.\n"},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.file);
    SetUp();
    const Outcome run = Import(std::string(QUORVANE_SOURCE_DIR "/tests/app/address_books/") + sample.file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, sample.out);
    EXPECT_EQ(Read("clients.db"), Records(sample.stored));
    std::filesystem::remove_all(home.path() / "backups");
  }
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
TEST_F(AddressBookFiles, CardsWrittenByVobjectImportAndTheExportedCardsReadBackWithIt) {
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
                      "E-mail: zoe@example.com\r\nMet at the fair, 2026; prefers e-mail \x96 or a letter to the "
                      "Malm\xF6 office, which is open\r\non weekdays"},
                     {"Bo"}}));
  EXPECT_EQ(run.out, "Added 2 clients, skipped 0 already there.\nNot imported: TEL, ADR country.\n");

  // The export as vobject reads it: a UID for each card, the phones and the
  // address of work, the e-mail address out of the Notes, N only where a
  // name splits plainly.
  const std::string exported = input.File("exported.vcf");
  ASSERT_EQ(Quorvane(home.path().string(), {"export-clients", "--vcard", exported}).status, 0);
  const std::optional<std::string> read = Output(python + " " + script + " read " + exported);
  ASSERT_TRUE(read) << "vobject could not read the exported cards";
  EXPECT_EQ(*read,
            "card\nVERSION='4.0'\nUID='urn:uuid:5f0c9e1a-7b3d-8a42-9c1e-000000000000'\n"
            "FN='Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m'\n"
            "N=<Name:  Zo\xC3\xAB  \xC3\x85ngstr\xC3\xB6m >\nORG=['Sm\xC3\xB6rg\xC3\xA5s AB, Sales']\n"
            "ADR;work=['', 'Box 7', 'Storgatan 1', 'Malm\xC3\xB6', 'SK', '211 22']\n"
            "TEL;work,voice='+46 40 123'\nTEL;work,voice='+46 70 555'\nTEL;work,fax='+46 40 124'\n"
            "EMAIL='zoe@example.com'\n"
            "NOTE='E-mail: zoe@example.com\\nMet at the fair, 2026; prefers e-mail \xE2\x80\x93 or a letter to the "
            "Malm\xC3\xB6 office, which is open\\non weekdays'\n"
            "card\nVERSION='4.0'\nUID='urn:uuid:5f0c9e1a-7b3d-8a42-9c1e-000000000001'\nFN='Bo'\nN=<Name:     >\n");
}

// A table as Python's csv module writes it by a spreadsheet's rules (its
// "excel" dialect: CR LF, quotes only where needed, doubled inside).
TEST_F(AddressBookFiles, ACsvWrittenByASpreadsheetsRulesImports) {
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


// A spreadsheet's own CSV: gnumeric's ssconvert saving a sheet as a
// European spreadsheet does, with semicolons and in Windows-1252.
TEST_F(AddressBookFiles, ASpreadsheetsSemicolonCsvInWindows1252Imports) {
  if (!Installed("ssconvert")) GTEST_SKIP() << "ssconvert (Debian's gnumeric) is not installed";
  const std::string sheet = input.File("sheet.html"), csv = input.File("sheet.csv");
  testsupport::WriteFile(sheet,
                         "<html><head><meta charset=\"utf-8\"></head><body><table>"
                         "<tr><td>Name</td><td>Company</td><td>Business Street</td><td>Business City</td>"
                         "<td>Business State</td><td>Business Postal Code</td><td>Business Phone</td>"
                         "<td>E-mail Address</td><td>Birthday</td></tr>"
                         "<tr><td>Jos\xC3\xA9 M\xC3\xBCller</td><td>M\xC3\xBCller &amp; S\xC3\xB6hne; GmbH</td>"
                         "<td>1 Main St</td><td>Springfield</td><td>Massachusetts</td><td>01101</td>"
                         "<td>+1 (413) 555-0100</td><td>jose@example.com</td><td>1970-01-01</td></tr>"
                         "</table></body></html>");
  ASSERT_TRUE(Output("ssconvert -T Gnumeric_stf:stf_assistant -O 'separator=; charset=windows-1252 eol=windows' " +
                     sheet + " " + csv + " 2>/dev/null"));
  const std::string written = testsupport::ReadFile(csv);
  ASSERT_NE(written.find("\"M\xFCller & S\xF6hne; GmbH\";"), std::string::npos) << written;
  const Outcome run = Import(csv);
  ASSERT_EQ(run.status, 0) << run.err;
  // The spreadsheet took the postal code for a number; what it wrote is kept.
  EXPECT_EQ(Read("clients.db"), Records({{"Jos\xE9 M\xFC" "ller", "M\xFCller & S\xF6hne; GmbH", "1 Main St", "",
                                          "Springfield", "MA", "1101", "+1 413 555-0100", "", "",
                                          "E-mail: jose@example.com"}}));
  EXPECT_EQ(run.out, "Added 1 client, skipped 0 already there.\nNot imported: Birthday.\n");
}

// abook's vCards (version 2 without a VERSION line, bare types, PREF).
TEST_F(AddressBookFiles, AbooksCardsImport) {
  if (!Installed("abook")) GTEST_SKIP() << "abook (Debian's abook) is not installed";
  const std::string book = input.File("addressbook"), cards = input.File("abook.vcf");
  testsupport::WriteFile(book,
                         "# abook addressbook file\n\n[format]\nprogram=abook\nversion=0.6.1\n\n[0]\n"
                         "name=Kim Nguyen\nemail=kim@example.com,kim@home.example\naddress=22 Birch Ave\n"
                         "address2=Apt 3\ncity=Toronto\nstate=Ontario\nzip=M4C 1A1\ncountry=Canada\n"
                         "phone=+1 416 555 0100\nworkphone=+1 416 555 0101\nfax=+1 416 555 0102\n"
                         "mobile=+1 416 555 0103\nnick=kimmy\nnotes=Pays on time\n");
  ASSERT_TRUE(Output("abook --convert --informat abook --infile " + book + " --outformat vcard --outfile " + cards +
                     " 2>/dev/null"));
  const Outcome run = Import(cards);
  ASSERT_EQ(run.status, 0) << run.err << testsupport::ReadFile(cards);
  EXPECT_EQ(Read("clients.db"),
            Records({{"Kim Nguyen", "", "22 Birch Ave", "Apt 3", "Toronto", "ON", "M4C 1A1", "+1 416 555 0101",
                      "+1 416 555 0103", "+1 416 555 0102", "E-mail: kim@example.com\r\nPays on time"}}));
  EXPECT_EQ(run.out, "Added 1 client, skipped 0 already there.\nNot imported: NICKNAME, TEL, EMAIL, ADR country.\n");
}

// khard: a contact it makes imports, and the export is a book it lists,
// each card with its UID.
TEST_F(AddressBookFiles, KhardsCardsImportAndKhardListsTheExport) {
  if (!Installed("khard")) GTEST_SKIP() << "khard (Debian's khard) is not installed";
  const std::filesystem::path book = input.path() / "book", config = input.path() / "khard.conf";
  std::filesystem::create_directories(book);
  testsupport::WriteFile(config.string(), "[addressbooks]\n[[book]]\npath = " + book.string() +
                                              "\n[general]\neditor = /bin/true\nmerge_editor = /bin/true\n");
  testsupport::WriteFile(input.File("new.yaml"),
                         "First name : Zo\xC3\xAB\nLast name : \xC3\x85ngstr\xC3\xB6m\nOrganisation : Sm\xC3\xB6rg\xC3\xA5s AB\n"
                         "Phone :\n    work : +46 40 123\n    cell : +46 70 555\nEmail :\n    work : zoe@example.com\n"
                         "Address :\n    work :\n        Street : Storgatan 1\n        City : Malm\xC3\xB6\n"
                         "        Code : 211 22\n        Country : Sweden\nNote : Met at the fair\n");
  const std::string khard = "khard -c " + config.string();
  ASSERT_TRUE(Output(khard + " new -a book -i " + input.File("new.yaml") + " >/dev/null 2>&1"));
  std::vector<std::filesystem::path> made;
  for (const auto& e : std::filesystem::directory_iterator(book)) made.push_back(e.path());
  ASSERT_EQ(made.size(), 1u);
  const Outcome run = Import(made[0].string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Read("clients.db"), Records({{"Zo\xEB \xC5ngstr\xF6m", "Sm\xF6rg\xE5s AB", "Storgatan 1", "", "Malm\xF6",
                                          "", "211 22", "+46 40 123", "+46 70 555", "",
                                          "E-mail: zoe@example.com\r\nMet at the fair"}}));

  // The export as khard's book: one card a file, as a CardDAV folder holds them.
  testsupport::WriteFile((home.path() / "clients.db").string(),
                         std::string(reinterpret_cast<const char*>(Records({{"Ann Lee", "Lee Plumbing", "", "", "", "",
                                                                              "", "555-0100"},
                                                                             {"Bo", "", "", "", "", "", "", "",
                                                                              "", "", "E-mail: bo@example.com"}})
                                                                       .data()),
                                     2 * store::ClientRecord::kSize));
  const Outcome exported = Quorvane(home.path().string(), {"export-clients", "--vcard", "-"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  std::filesystem::remove_all(book);
  std::filesystem::create_directories(book);
  int n = 0;
  for (std::size_t from = 0, end; (end = exported.out.find("END:VCARD\r\n", from)) != std::string::npos;
       from = end + 11)
    testsupport::WriteFile((book / ("card" + std::to_string(n++) + ".vcf")).string(),
                           exported.out.substr(from, end + 11 - from));
  ASSERT_EQ(n, 2);
  const std::optional<std::string> listed = Output(khard + " list --parsable 2>&1");
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->find("has no UID"), std::string::npos) << *listed;
  EXPECT_NE(listed->find("Ann Lee"), std::string::npos) << *listed;
  EXPECT_NE(listed->find("Bo"), std::string::npos) << *listed;
  const std::optional<std::string> emails = Output(khard + " email --parsable 2>&1");
  ASSERT_TRUE(emails);
  EXPECT_NE(emails->find("bo@example.com"), std::string::npos) << *emails;
}

}  // namespace
