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
  // The texts go into a default-made record through the spans ClientFields gives onto it, so what
  // is written to a span lands in the record that ImageOf turns into bytes.
  store::ClientRecord client;
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const std::span<char> field = store::ClientFields(client)[f];
    // The length comes from the text alone, so a caller keeps each text within its field. A text
    // as long as the field fills it to the last byte, as the 40 letters for Company in the export
    // test do.
    std::copy(fields[f].begin(), fields[f].end(), field.data());
  }
  return ImageOf(client);
}

// The record images joined end to end, with nothing before, between or after them. The result can
// therefore be compared with the whole of clients.db, and the order of the list is the order of
// the slots.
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
  // A map sorts by path, so two snapshots compare equal whatever order the directory walk gives. A
  // folder gets an entry of its own, which makes even a new empty folder show up as a change.
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    files[e.path().string()] = e.is_regular_file() ? testsupport::ReadFile(e.path().string()) : "(folder)";
  return files;
}

// What stands directly below the backups folder, one entry for each backup. The test for existence
// comes first because directory_iterator throws on a missing folder; a home without backups gives
// an empty list.
std::vector<std::filesystem::path> Backups(const std::filesystem::path& home) {
  std::vector<std::filesystem::path> folders;
  if (std::filesystem::exists(home / "backups"))
    for (const auto& e : std::filesystem::directory_iterator(home / "backups")) folders.push_back(e.path());
  return folders;
}

// The fixture of these tests. GoogleTest builds a new one for each test, so each starts with its
// own two folders: home, where the program runs, and input, where the files to import are put.
class ClientExchange : public ::testing::Test {
 protected:
  // Puts four empty data files into the home. Besides the call GoogleTest makes before a test, the
  // test over the kinds of file calls it on each pass to empty them again.
  void SetUp() override {
    for (const char* f : {"clients.db", "invoices.db", "charges.db", "scharges.db"}) WriteFile(home.path() / f, {});
  }
  // Writes the bytes under the given name in input and imports them with no option. Tests of
  // --strict and --dry-run write the file themselves and call Quorvane directly. The program gets
  // the full path, so expected messages are built from input.File(name) as well.
  Outcome Import(const std::string& name, const std::string& bytes) {
    testsupport::WriteFile(input.File(name), bytes);
    return Quorvane(home.path().string(), {"import-clients", input.File(name)});
  }
  Bytes Read(const char* file) { return ReadFile(home.path() / file); }
  // The input folder is separate from the home so that writing a file to import does not alter a
  // snapshot of the home.
  testsupport::TempDir home, input;
};

// One import that must succeed. The records in stored stand in the order of their slots, and out
// is left off where the summary has no further lines.
struct GoodInput {
  const char* what;
  const char* file;
  std::string bytes;
  std::vector<std::vector<std::string>> stored;  // Windows-1252
  std::string out = "";  // the lines after "Added N clients, skipped 0 already there."
};

// UTF-16 little-endian with its byte-order mark, of ASCII and Latin-1 text.
std::string Utf16Le(const std::string& latin1) {
  // FF FE is the mark U+FEFF with its low byte first, which tells the reader the byte order.
  std::string bytes = "\xFF\xFE";
  // A Latin-1 byte equals its code point, so it becomes the low byte and the high byte is zero: N
  // turns into 4E 00, and the byte EB into EB 00. The braces make a string of two characters, so
  // the zero byte is kept.
  for (const char c : latin1) bytes += std::string{c, '\0'};
  return bytes;
}

// Read in by each kind of file: the stored records, byte for byte.
TEST_F(ClientExchange, EachKindOfFileImportsIntoTheClientFileByteForByte) {
  // The phones show how a card's numbers are shared out. For Tim Howes the work number goes to
  // Phone1 and the cell to Phone2; the pager and home numbers find no place, and the summary names
  // TEL. Simon Perreault's home number comes first in the file and has PREF=1, yet his work and
  // cell number takes Phone1 and the home number Phone2.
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
         "(555) 555-0199x1", "555-0111"}},
       "Passed over 1 blank row.\n"},
      {"vCard 3.0 by RFC 2426: folded lines, \\, \\; \\n, TYPE lists, a fax, an organization with its unit, the "
       "e-mail address kept in Notes",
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
         "27613-3502", "+1-919-676-9515", "", "+1-919-676-9564",
         "E-mail: Frank_Dawson@Lotus.com\r\nCall first\r\nthen visit; no \\ calls"},
        {"Tim Howes", "Netscape Communications Corp., Directory", "", "", "", "", "", "+1-415-937-3419",
         "+1-415-555-0101"}},
       "Not imported: ADR country, TEL.\n"},
      {"vCard 4.0 by RFC 6350: quoted TYPE lists, tel: URIs, a group, LF line ends; the mobile before the home phone",
       "x.vcf",
       "BEGIN:VCARD\nVERSION:4.0\nFN:Simon Perreault\nN:Perreault;Simon;;;ing. jr,M.Sc.\n"
       "item1.ORG:Viagenie\nTEL;VALUE=uri;PREF=1;TYPE=\"voice,home\":tel:+1-418-656-9254\n"
       "TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501\n"
       "ADR;TYPE=work:;;2875 Laurier;Quebec;QC;G1V 2M2;Canada\nEND:VCARD\n",
       {{"Simon Perreault", "Viagenie", "2875 Laurier", "", "Quebec", "QC", "G1V 2M2", "+1-418-262-6501",
         "+1-418-656-9254"}},
       "Not imported: ADR country.\n"},
      {"vCard 2.1: QUOTED-PRINTABLE with soft line breaks, CHARSET, bare types, a card named by its N",
       "phone.vcf",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1:M\xFCller;J\xFCrgen\r\n"
       "ORG;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:B=C3=A4ckerei =\r\nSonnenschein\r\n"
       "TEL;WORK;VOICE:+49 30 1234\r\nTEL;FAX:+49 30 1235\r\n"
       "NOTE;ENCODING=QUOTED-PRINTABLE:Erste Zeile=0D=0AZweite =3D Zeile\r\n"
       "ADR;HOME:;;Hauptstr. 1;Berlin;;10115;\r\nEND:VCARD\r\n",
       {{"J\xFCrgen M\xFCller", "B\xE4" "ckerei Sonnenschein", "Hauptstr. 1", "", "Berlin", "", "10115",
         "+49 30 1234", "", "+49 30 1235", "Erste Zeile\r\nZweite = Zeile"}}},
      {"vCard 2.1 of an old phone: 8-bit text without CHARSET, CR CR LF line ends, an empty card",
       "old.vcf",
       "BEGIN:VCARD\r\r\nVERSION:2.1\r\r\nN:M\xFCller;J\xFCrgen\r\r\nTEL;CELL:0171 555\r\r\nEND:VCARD\r\r\n"
       "BEGIN:VCARD\r\r\nVERSION:2.1\r\r\nEND:VCARD\r\r\n",
       {{"J\xFCrgen M\xFCller", "", "", "", "", "", "", "0171 555"}},
       "Passed over 1 empty card.\n"},
      {"vCard 3.0: a street of two lines, and an ADR street of comma-separated parts",
       "streets.vcf",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nADR;TYPE=work:;;Unit 4\\n12 High St;Leeds;;LS1 1AA;\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bo\r\nADR:;Floor 2;1 Main St,Building C;Boston;MA;02134;\r\nEND:VCARD\r\n",
       {{"Ann", "", "Unit 4", "12 High St", "Leeds", "", "LS1 1AA"},
        {"Bo", "", "1 Main St", "Building C, Floor 2", "Boston", "MA", "02134"}}},
      {"a spreadsheet's semicolon CSV in Windows-1252 with a sep line, blank rows of separators, a column no field "
       "takes",
       "excel.csv",
       "sep=;\r\nName;Company;Country;E-mail\r\nJ\xFCrgen;B\xE4" "ckerei \x80;Germany;j@example.de\r\n;;;\r\n",
       {{"J\xFCrgen", "B\xE4" "ckerei \x80", "", "", "", "", "", "", "", "", "E-mail: j@example.de"}},
       "Passed over 1 blank row.\nNot imported: Country.\n"},
      {"a tab-separated table in UTF-16 with its byte-order mark",
       "utf16.txt", Utf16Le("Name\tCity\tZip\r\nZo\xEB\tMalm\xF6\t211 22\r\n"),
       {{"Zo\xEB", "", "", "", "Malm\xF6", "", "211 22"}}},
  };
  // Text is compared after conversion to Windows-1252: the euro sign, E2 82 AC in the first file,
  // is stored as the one byte 80, and the lone line feed between a and b as CR LF.
  for (const GoodInput& in : inputs) {
    SCOPED_TRACE(in.what);
    // GoogleTest runs SetUp once for the whole test, not for each pass. Without this call the
    // clients of the earlier inputs would still be in clients.db and the comparison of the whole
    // file would fail.
    SetUp();
    const Outcome run = Import(in.file, in.bytes);
    EXPECT_EQ(run.status, 0) << run.err;
    // A client left out would be named on standard error, so an empty one shows that each client
    // in the file was taken. Columns not imported are told on standard output instead.
    EXPECT_EQ(run.err, "");
    const std::size_t n = in.stored.size();
    // The whole output is compared, so a summary line too many fails as well as one missing. One
    // client is counted in the singular.
    EXPECT_EQ(run.out, "Added " + std::to_string(n) + (n == 1 ? " client" : " clients") + ", skipped 0 already there.\n" + in.out);
    EXPECT_EQ(Read("clients.db"), Records(in.stored));
    // Drops the backups of this pass before the next one; remove_all does nothing if the folder is
    // missing.
    std::filesystem::remove_all(home.path() / "backups");
  }
}

// One import in which Ann is good and the rest is not. The message is held without the program's
// name and the file's path before it and the line end after it; the test adds these.
struct LeftOut {
  const char* what;
  const char* file;
  std::string bytes;  // Ann, who is imported, and the client left out
  std::string message;  // the line standard error holds for it
};

// A client that cannot be stored whole is left out and named with its row
// or card, its field and why; the others are imported, and the exit status
// says that one was left out. With --strict the whole file is refused.
TEST_F(ClientExchange, AClientThatCannotBeStoredWholeIsLeftOutAndTheOthersImported) {
  // The header is row 1 and Ann row 2, so the client at fault starts on row 3.
  const std::string header = "Name,Company,Zip,City,Notes\r\n", ann = "Ann,A,02134,x,\r\n";
  const std::string annCard = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nORG:A\r\nADR:;;;x;;02134;\r\nEND:VCARD\r\n";
  // What is left out counts as one even where it covers more: the quote that is never closed
  // swallows Cy's row too, and the two lines outside a card are reported together. The long phone
  // is reported with its 27 characters as given; written as +4402079460018x12 it would still be
  // 17, one more than the field holds.
  const std::vector<LeftOut> cases{
      {"a value longer than its field", "a.csv", header + ann + "Bo,B,021340213402134,x,\r\n",
       "row 3 (Bo), Zip: is 15 characters long; the field holds 10."},
      {"a character Windows-1252 cannot hold", "a.csv", header + ann + "\xCE\xA9mega,B,,,\r\n",
       "row 3 (\xCE\xA9mega), Name: holds \xE2\x80\x9C\xCE\xA9\xE2\x80\x9D (U+03A9), which Windows-1252 cannot hold."},
      {"a row of more fields than the header", "a.csv", header + ann + "Bo,B,,,,extra\r\n",
       "row 3 (Bo): holds 6 fields, but the header names 5 columns."},
      {"a quoted field never closed", "a.csv", header + ann + "Bo,\"B,,,\r\nCy,C,,,\r\n",
       "row 3, field 2: the quoted field has no closing double quote, so the rest of the file is inside it."},
      {"a line break outside Notes and streets", "a.csv", header + ann + "Bo,B,,\"North\nSide\",\r\n",
       "row 3 (Bo), City: holds a line break, which only Notes can hold."},
      {"a name with the deletion mark", "a.csv", header + ann + "~Bo,B,,,\r\n",
       "row 3 (~Bo), Name: begins with \"~\", which marks a deleted client in the client file."},
      {"a company whose one part is too long", "a.csv", header + ann + "Bo," + std::string(41, 'B') + ",,,\r\n",
       "row 3 (Bo), Company: is 41 characters long; the field holds 40."},
      {"a card without its end", "a.vcf", annCard + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bo\r\n",
       "card 2 (line 7) has no END:VCARD."},
      {"a card line without a colon", "a.vcf", annCard + "BEGIN:VCARD\r\nVERSION:3.0\r\nFN Bo\r\nEND:VCARD\r\n",
       "card 2, line 9: no colon between a property's name and its value."},
      {"a card of an unknown version", "a.vcf", annCard + "BEGIN:VCARD\r\nVERSION:5.0\r\nFN:Bo\r\nEND:VCARD\r\n",
       "card 2 (line 7) is of VERSION 5.0; the versions read are 2.1, 3.0 and 4.0."},
      {"a region that is no state or province and too long", "a.vcf",
       annCard + "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bo Bright\r\nADR:;;;;Bavaria;;\r\nEND:VCARD\r\n",
       "card 2 (Bo Bright), State: is 7 characters long; the field holds 2."},
      {"a phone too long even without its blanks and separators", "a.vcf",
       annCard + "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bo\r\nTEL:+44 (0) 20 7946 0018 ext 12\r\nEND:VCARD\r\n",
       "card 2 (Bo), Phone1: is 27 characters long; the field holds 16."},
      {"a card in a charset that is no charset", "a.vcf",
       annCard + "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=NO-SUCH-SET:Bo\r\nEND:VCARD\r\n",
       "card 2, line 9, FN: the value cannot be read in its CHARSET no-such-set."},
      {"text outside the cards", "a.vcf", annCard + "FN:Bo\r\nTEL:1\r\n",
       "lines 7 to 8 stand outside a card (BEGIN:VCARD ... END:VCARD)."},
  };
  // A client already in the file, to show that an import adds after it and leaves it as it was.
  const Bytes old = Records({{"Old", "Client"}});
  for (const LeftOut& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the file back to the one old client. The plain import of the pass before added Ann, and
    // with her still there she would be skipped instead of added.
    WriteFile(home.path() / "clients.db", old);
    const std::map<std::string, std::string> before = Snapshot(home.path());
    testsupport::WriteFile(input.File(c.file), c.bytes);
    // The strict run comes first because it must change nothing; the plain run below then starts
    // from the same files. In the other order Ann would already be stored.
    const Outcome strict = Quorvane(home.path().string(), {"import-clients", "--strict", input.File(c.file)});
    EXPECT_EQ(strict.status, 1);
    // A search, not a comparison of the whole text, since standard error also holds the line that
    // nothing was imported.
    EXPECT_NE(strict.err.find("quorvane: " + input.File(c.file) + ": " + c.message + "\n"), std::string::npos)
        << strict.err;
    EXPECT_NE(strict.err.find("quorvane: nothing was imported"), std::string::npos) << strict.err;
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(Snapshot(home.path()), before) << "--strict: nothing written, no backup";

    const Outcome run = Import(c.file, c.bytes);
    EXPECT_EQ(run.status, 1);
    // Here the whole of standard error is compared: one line for what was left out and no word
    // about Ann.
    EXPECT_EQ(run.err, "quorvane: " + input.File(c.file) + ": " + c.message + "\n");
    EXPECT_EQ(run.out, "Added 1 client, skipped 0 already there, left out 1.\n");
    // Ann follows the old client, and no gap is left for the client that was left out.
    EXPECT_EQ(Read("clients.db"), Join({old, Client({"Ann", "A", "", "", "x", "", "02134"})}));
    std::filesystem::remove_all(home.path() / "backups");
  }
}

// What a file holds that no field takes, blank rows, and the fields stored
// as what means the same in the room there is: said in the summary.
TEST_F(ClientExchange, TheSummaryNamesWhatWasNotImportedAndWhatWasPassedOver) {
  // The row of commas and the empty line each count as a blank row. Birthday has a value only in
  // Ann's row and Web Page only in Bo's, and each is named once, by its column.
  const Outcome run = Import(
      "mix.csv",
      "Name,State,Phone1,Birthday,Web Page,Company\r\n"
      "Ann,New York,+1 (415) 555-0199,1970-01-01,,A\r\n,,,,\r\n\r\n"
      "Bo,Qu\xC3\xA9" "bec,+1-418-656-9254;ext=102,,https://bo.example,\r\n");
  // Storing a value in a shorter form does not count as leaving a client out, so the exit status
  // stays 0.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Added 2 clients, skipped 0 already there.\nPassed over 2 blank rows.\n"
            "Not imported: Birthday, Web Page.\n");
  // New York and Québec become their two-letter codes. Ann's phone has 17 characters, one too many
  // for the field, and fits with 15 once the parentheses are gone. Bo's has 23; without separators
  // and with x for the extension it is 16, which fills the field exactly.
  EXPECT_EQ(Read("clients.db"), Records({{"Ann", "A", "", "", "", "NY", "", "+1 415 555-0199"},
                                         {"Bo", "", "", "", "", "QC", "", "+14186569254x102"}}));
}

// A dry run prints what would be added, skipped and left out, and writes nothing.
TEST_F(ClientExchange, ADryRunTellsEachClientAndChangesNothing) {
  // Ann is stored beforehand, so the three rows show the three outcomes in turn: skipped, added
  // and left out.
  WriteFile(home.path() / "clients.db", Records({{"Ann"}}));
  const std::map<std::string, std::string> before = Snapshot(home.path());
  testsupport::WriteFile(input.File("d.csv"), "Name,State\r\nAnn,\r\nBo,Texas\r\nCy,Bavaria\r\n");
  const Outcome run = Quorvane(home.path().string(), {"import-clients", "--dry-run", input.File("d.csv")});
  // A dry run gives the status the import itself would give: 1, because Cy would be left out.
  EXPECT_EQ(run.status, 1);
  // The reason for leaving Cy out goes to standard output here, in its place among the rows, where
  // a real import writes it to standard error.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "row 2 (Ann): would be skipped, already there.\n"
            "row 3 (Bo), State: \xE2\x80\x9CTexas\xE2\x80\x9D as \xE2\x80\x9CTX\xE2\x80\x9D.\n"
            "row 3 (Bo): would be added.\n"
            "row 4 (Cy), State: is 7 characters long; the field holds 2. Would be left out.\n"
            "Would add 1 client, skip 1 already there, leave out 1.\n");
  EXPECT_EQ(Snapshot(home.path()), before);
}

// A file that holds no clients that can be read is refused whole.
TEST_F(ClientExchange, AFileWithoutClientsIsRefused) {
  // Each message is only the start of what follows the path, as the test searches for it. In the
  // last case the first line is taken as the header, so Ann Lee and Acme are looked up as column
  // names and neither is one.
  const struct {
    const char* what;
    const char* file;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"an empty file", "a.csv", "", "row 1 names no columns"},
      {"a header of columns no field takes", "a.csv", "Foo,Bar\r\n1,2\r\n",
       "row 1 names no column that a client field takes"},
      {"a table without its header", "a.csv", "Ann Lee,Acme\r\n", "row 1 names no column that a client field takes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The home needs no reset between passes, since a refused import leaves it as it was.
    const std::map<std::string, std::string> before = Snapshot(home.path());
    const Outcome run = Import(c.file, c.bytes);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("quorvane: " + input.File(c.file) + ": " + c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("quorvane: nothing was imported.\n"), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(home.path()), before);
  }
}

// New clients take the free slots first, then the end; a reused slot first
// loses the invoices and lines that still name it, all in one change; the
// backup holds the files as they were; equal clients are skipped.
TEST_F(ClientExchange, NewClientsTakeFreeSlotsFirstAfterABackup) {
  const Bytes ann = Client({"Ann", "A"});
  // Slot 0 is Ann, slot 1 is free because both Name and Company hold the deletion mark, and slot 2
  // is Bo.
  WriteFile(home.path() / "clients.db", Join({ann, ClientBytes("~", "~"), Client({"Bo", "B"})}));
  // Invoice 1 names the deleted slot: a delete that did not finish.
  WriteFile(home.path() / "invoices.db", Join({InvoiceBytes(0, "1"), InvoiceBytes(1, "2")}));
  WriteFile(home.path() / "charges.db", Join({ChargeBytes(1, 0), ChargeBytes(0, 0), ChargeBytes(1, 1)}));
  // Taken before the import, as the files in the backup are compared with it further down.
  const std::map<std::string, std::string> before = Snapshot(home.path());

  // Ann equals a stored client and is skipped. Cy takes free slot 1, and Dee goes to the end as
  // slot 3. The second Cy equals a client added from this same file, so it is skipped too, which
  // makes two.
  const Outcome run = Import("new.csv", "Name,Company\r\nAnn,A\r\nCy,C\r\nDee,D\r\nCy,C\r\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Added 2 clients, skipped 2 already there.\n");
  EXPECT_EQ(Read("clients.db"), Join({ann, Client({"Cy", "C"}), Client({"Bo", "B"}), Client({"Dee", "D"})}));
  const Bytes invoices = Read("invoices.db"), charges = Read("charges.db");
  EXPECT_EQ(RecordAt(invoices, store::InvoiceRecord::kSize, 0), InvoiceBytes(0, "1"));
  Bytes deleted = InvoiceBytes(1, "2");
  // The first two bytes become FF FF, the number -1, in place of the client's slot. The rest of
  // the invoice keeps its bytes.
  deleted[0] = deleted[1] = 0xFF;
  EXPECT_EQ(RecordAt(invoices, store::InvoiceRecord::kSize, 1), deleted);
  for (std::size_t c : {0u, 2u}) EXPECT_EQ(Le16(-1), Bytes(charges.begin() + c * 271, charges.begin() + c * 271 + 2));
  EXPECT_EQ(RecordAt(charges, store::ChargeRecord::kSize, 1), ChargeBytes(0, 0));

  const std::vector<std::filesystem::path> backups = Backups(home.path());
  // An assertion that ends the test on failure, because the first entry is read below.
  ASSERT_EQ(backups.size(), 1u);
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // folder's name begins with the prefix.
  EXPECT_EQ(backups[0].filename().string().rfind("import-", 0), 0u);
  for (const char* f : {"clients.db", "invoices.db", "charges.db", "scharges.db"})
    EXPECT_EQ(testsupport::ReadFile((backups[0] / f).string()), before.at(home.File(f))) << f;
  EXPECT_EQ(testsupport::ReadFile((backups[0] / "quorvan.ini").string()), testsupport::ReadFile(home.File("quorvan.ini")))
      << "with the settings";
  // With invoice 1 and its lines marked deleted, nothing names the wrong client any more and the
  // check has nothing to report.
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
  // Only Name begins with the mark here; Company does not. A slot counts as free only if both do.
  const Bytes half = Client({"~Ann", "Acme"});
  WriteFile(home.path() / "clients.db", Join({Client({"Bo", "B"}), half}));
  // This invoice names slot 1, the half-marked client. Were that slot taken as free, the import
  // would mark the invoice deleted and cut its line loose.
  WriteFile(home.path() / "invoices.db", InvoiceBytes(1, "7"));
  WriteFile(home.path() / "charges.db", ChargeBytes(0, 0));
  const Bytes invoices = Read("invoices.db"), charges = Read("charges.db");

  const Outcome run = Import("one.csv", "Name,Company\r\nCy,C\r\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Cy is added at the end, as slot 2, and the half-marked record keeps its bytes.
  EXPECT_EQ(Read("clients.db"), Join({Client({"Bo", "B"}), half, Client({"Cy", "C"})}));
  EXPECT_EQ(Read("invoices.db"), invoices) << "the invoice is still billed to Ann";
  EXPECT_EQ(Read("charges.db"), charges);

  // The report counts clients from 1, so the record in slot 1 is client 2.
  const std::string finding = "  client 2 is marked deleted in only one of Name and Company.\n";
  const Outcome check = Quorvane(home.path().string(), {"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find(finding), std::string::npos) << check.out;
  const Outcome repair = Quorvane(home.path().string(), {"check", "--repair"});
  // The status stays 1 after a repair because the finding is still there: it is reported again,
  // not mended.
  EXPECT_EQ(repair.status, 1) << repair.err;
  EXPECT_NE(repair.out.find(finding), std::string::npos) << repair.out;
  EXPECT_EQ(RecordAt(Read("clients.db"), store::ClientRecord::kSize, 1), half);
  EXPECT_EQ(Read("invoices.db"), invoices);
}

// What the editor cannot type aside, every byte of every field comes back.
TEST_F(ClientExchange, AnExportImportsIntoAnEmptyDataHomeAsTheSameClients) {
  // The bytes 81 and 8D have no character in Windows-1252 and must still come back. The long run
  // of x forces folding in a vCard. The last literal is split because the e of end is a
  // hexadecimal digit and would otherwise be read as part of the escape before it.
  const std::string notes = "Line one, with \"quotes\"; a \\ and a comma\r\n" + std::string(300, 'x') +
                            "\r\n\x80\x81\x8D\xE9\xFF \xA0" "end";
  // Texts that need quoting or escaping in one format or the other, blanks at both ends, fields
  // filled to their width, and a client that has a company but no name.
  const std::vector<std::vector<std::string>> clients{
      {"Jo \"JJ\" Smith", "Caf\xE9 Rue; Inc, Ltd", "1 Main St, Apt 2", "c/o \\Ops\\", "Saint-\xC9tienne", "MA",
       "02134-0001", "", "(555) 555-0100", "555;0101", notes},
      {" Lead and trail ", std::string(40, 'C'), std::string(40, '\xE4'), "", std::string(22, 'z'), "X", "",
       "+1 (555) 0100 x", "", "", ""},
      {"", "Company only"},
  };
  // The deleted slot in the middle must not be exported. The three clients then stand one after
  // another in the new home, which is what the comparison with Records expects.
  WriteFile(home.path() / "clients.db",
            Join({Client(clients[0]), ClientBytes("~", "~"), Client(clients[1]), Client(clients[2])}));
  for (const char* format : {"--csv", "--vcard"}) {
    SCOPED_TRACE(format);
    // The names out--csv and out--vcard have no file extension, so the import cannot tell the
    // format from one.
    const std::string out = input.File(std::string("out") + format);
    const Outcome exported = Quorvane(home.path().string(), {"export-clients", format, out});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // A new home for each format. It does not go through SetUp, so the import has no clients.db
    // from the test to add to.
    testsupport::TempDir empty;
    const Outcome imported = Quorvane(empty.path().string(), {"import-clients", out});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "Added 3 clients, skipped 0 already there.\n");
    EXPECT_EQ(ReadFile(empty.path() / "clients.db"), Records(clients));
  }
  const Outcome csv = Quorvane(home.path().string(), {"export-clients"});
  // Without a format or a file the export writes CSV to standard output. Its first line, up to the
  // first CR LF, is the header.
  EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")), "Name,Company,Address1,Address2,City,State,Zip,Phone1,Phone2,Fax,Notes");
  // The dash in place of a file name sends the cards to standard output.
  const Outcome vcard = Quorvane(home.path().string(), {"export-clients", "--vcard", "-"});
  std::size_t from = 0;
  // Walks the output line by line and checks that none is longer than 75 bytes, the line end not
  // counted, which is the length at which vCard lines are folded.
  for (std::size_t end; (end = vcard.out.find("\r\n", from)) != std::string::npos; from = end + 2)
    EXPECT_LE(end - from, 75u) << vcard.out.substr(from, end - from);
  // Holds only if the output ends with CR LF; a last line without it would leave bytes after this
  // position.
  EXPECT_EQ(from, vcard.out.size());
  // Two formats at once, or an import without a file, is a wrong call and gives status 2, where a
  // file that cannot be imported gives 1.
  EXPECT_EQ(Quorvane(home.path().string(), {"export-clients", "--csv", "--vcard"}).status, 2);
  EXPECT_EQ(Quorvane(home.path().string(), {"import-clients"}).status, 2);
}

// A file addresses 32767 clients: an import that would pass that is refused
// whole; one that fills the file exactly is taken.
TEST_F(ClientExchange, MoreClientsThanTheFileAddressesAreRefused) {
  std::string rows = "Name\r\n";
  // The count starts at 0 and includes the limit, so this makes 32768 rows, one more than the file
  // can address.
  for (int i = 0; i <= store::kMaxRecords; ++i) rows += "C" + std::to_string(i) + "\r\n";
  const Outcome tooMany = Import("many.csv", rows);
  EXPECT_EQ(tooMany.status, 1);
  EXPECT_NE(tooMany.err.find("has room for 32767 more clients (a data file addresses 32767 records), and the import "
                             "adds more; nothing was imported."),
            std::string::npos)
      << tooMany.err;
  EXPECT_EQ(Read("clients.db"), Bytes());

  // 32765 clients (zero bytes: live, empty), slot 5 deleted: room for three.
  const std::filesystem::path file = home.path() / "clients.db";
  // Two slots are left at the end, and the deleted one marked below makes the third.
  MakeZeroFile(file, store::ClientRecord::kSize, store::kMaxRecords - 2);
  {
    // This mode changes bytes in place; opening for writing alone would empty the file.
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    // Records are 2300 bytes long, so slot 5 starts at byte 11500. The mark goes on the first byte
    // of Name and, 41 bytes on, of Company, since a slot with only one of them marked is not free.
    for (long at : {5L * 2300, 5L * 2300 + 41}) {
      std::fseek(f, at, SEEK_SET);
      std::fputc('~', f);
    }
    // Closing writes out what is buffered, so the program started next sees both marks.
    std::fclose(f);
  }
  const Outcome four = Import("four.csv", "Name\r\nA\r\nB\r\nC\r\nD\r\n");
  EXPECT_EQ(four.status, 1);
  EXPECT_NE(four.err.find("has room for 3 more clients"), std::string::npos) << four.err;
  // The refusal comes before any backup is made.
  EXPECT_TRUE(Backups(home.path()).empty());
  const Outcome three = Import("three.csv", "Name\r\nA\r\nB\r\nC\r\n");
  ASSERT_EQ(three.status, 0) << three.err;
  const Bytes all = Read("clients.db");
  // The file must now be exactly full. The size is asserted first, so that the slots read below
  // are there.
  ASSERT_EQ(all.size(), std::size_t{store::kMaxRecords} * store::ClientRecord::kSize);
  // The free slot is filled before the two at the end, so A is in slot 5, and B and C take the
  // last two.
  EXPECT_EQ(RecordAt(all, store::ClientRecord::kSize, 5), Client({"A"}));
  EXPECT_EQ(RecordAt(all, store::ClientRecord::kSize, 32765), Client({"B"}));
  EXPECT_EQ(RecordAt(all, store::ClientRecord::kSize, 32766), Client({"C"}));
}

TEST_F(ClientExchange, AnImportIsRefusedWhileTheProgramRuns) {
  WriteFile(home.path() / "clients.db", Records({{"Ann"}}));
  const Bytes clients = Read("clients.db");
  // Declared outside the block so that the outcome outlives the running program, which ends with
  // the block, before the files are looked at.
  Outcome run;
  {
    const app_test::RunningProgram program(home.path().string());
    run = Import("new.csv", "Name\r\nBo\r\n");
  }
  // A home in use gives status 2, not the 1 of a file that is refused or a client left out.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorvane: the data home " + home.path().string() +
                        " is in use by Quorvane or by another repair or import; wait for it to end, or close it.\n");
  EXPECT_EQ(Read("clients.db"), clients);
  EXPECT_TRUE(Backups(home.path()).empty());
}

}  // namespace
