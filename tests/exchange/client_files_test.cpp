// Rows and cards read by meaning: the column table on the titles of each
// export, the fields a row or card gives, and what is stored in the room
// there is before a client is left out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exchange/client_columns.h"
#include "exchange/client_fit.h"
#include "exchange/client_import.h"

namespace {

using exchange::ClientTexts;
using exchange::Group;
using exchange::Part;
using exchange::PhoneKind;

// One row of the title table: a column title and the meaning expected for it. The defaults stand
// for a plain column of the client itself, first of its kind, so most rows give only what differs.
struct Title {
  const char* title;
  Part part;
  Group group = Group::Own;
  // Compared only when the part is Part::Phone, so the value in a row such as "Phone 2 - Label" is
  // there just to reach the number after it.
  PhoneKind kind = PhoneKind::Other;
  int number = 1;
};

// "Business Street 3" shows how a title is split up: the part is Street, the group Work and the
// number 3. A title without a digit, such as "Business Fax", has to come back as number 1.
TEST(ClientColumns, TheTitlesOfEachExportHaveTheirMeaning) {
  const Title titles[] = {
      // Our own, in any case.
      {"NAME", Part::Name},
      {"address2", Part::Street, Group::Own, PhoneKind::Other, 2},
      {"Phone2", Part::Phone2},
      {"notes", Part::Notes},
      // Google Contacts, both shapes.
      {"Given Name", Part::GivenName},
      {"Last Name", Part::FamilyName},
      {"Organization 1 - Name", Part::Company},
      {"Organization Department", Part::Department},
      {"Phone 2 - Value", Part::Phone, Group::Numbered, PhoneKind::Other, 2},
      {"Phone 2 - Label", Part::PhoneLabel, Group::Numbered, PhoneKind::Other, 2},
      {"E-mail 1 - Value", Part::Email, Group::Numbered},
      {"Address 2 - Postal Code", Part::PostalCode, Group::Numbered, PhoneKind::Other, 2},
      {"Address 1 - Formatted", Part::FormattedAddress, Group::Numbered},
      // Outlook.
      {"Business Street 3", Part::Street, Group::Work, PhoneKind::Other, 3},
      {"Home Country/Region", Part::Country, Group::Home},
      {"Business Address PO Box", Part::PoBox, Group::Work},
      {"Business Fax", Part::Phone, Group::Work, PhoneKind::Fax},
      {"Home Phone 2", Part::Phone, Group::Home, PhoneKind::Home, 2},
      {"Mobile Phone", Part::Phone, Group::Own, PhoneKind::Mobile},
      {"E-mail 2 Address", Part::Email, Group::Numbered, PhoneKind::Other, 2},
      {"E-mail Display Name", Part::Repeats},
      // Thunderbird, US and UK.
      {"Work Address 2", Part::Street, Group::Work, PhoneKind::Other, 2},
      {"Home ZipCode", Part::PostalCode, Group::Home},
      {"Work County", Part::Region, Group::Work},
      {"Home Post Code", Part::PostalCode, Group::Home},
      {"Organisation", Part::Company},
      {"Primary Email", Part::Email},
      {"Fax Number", Part::Phone, Group::Own, PhoneKind::Fax},
      // Evolution's upper case and underscores.
      {"FULL_NAME", Part::Name},
      {"BUSINESS_PHONE_2", Part::Phone, Group::Work, PhoneKind::Work, 2},
      {"HOME_ADDRESS_CITY", Part::City, Group::Home},
      {"ORG_UNIT", Part::Department},
      {"EMAIL_3", Part::Email, Group::Own, PhoneKind::Other, 3},
      // Apple's.
      {"Work ZIP", Part::PostalCode, Group::Work},
      {"Work email", Part::Email, Group::Work},
  };
  for (const Title& t : titles) {
    SCOPED_TRACE(t.title);
    const std::optional<exchange::ColumnMeaning> m = exchange::MeaningOfColumn(t.title);
    // Ends the whole test at the first title without a meaning, because the lines below
    // dereference the optional; titles after it are then not tried.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->part, t.part);
    EXPECT_EQ(m->group, t.group);
    if (t.part == Part::Phone) {
      EXPECT_EQ(m->kind, t.kind);
    }
    EXPECT_EQ(m->number, t.number);
  }
  // These must give no meaning at all, rather than a near match: "Job Title" and "Title" are not
  // names, and an empty title or one without letters is accepted as input.
  for (const char* none : {"Birthday", "Web Page", "Job Title", "Title", "Labels", "Custom 1", "", "---"})
    EXPECT_FALSE(exchange::MeaningOfColumn(none)) << none;
}

// A label may start with Google's asterisk, and "Work Fax" is a fax before it is a work number. An
// unknown label falls back to Other, and so does an empty one, which does not become Group::Own.
TEST(ClientColumns, GooglesLabelsNameTheKindOfPhoneAndAddress) {
  EXPECT_EQ(exchange::PhoneKindOfLabel("* Mobile"), PhoneKind::Mobile);
  EXPECT_EQ(exchange::PhoneKindOfLabel("Work Fax"), PhoneKind::Fax);
  EXPECT_EQ(exchange::PhoneKindOfLabel("Main"), PhoneKind::Work);
  EXPECT_EQ(exchange::PhoneKindOfLabel("Grandma's"), PhoneKind::Other);
  EXPECT_EQ(exchange::GroupOfLabel("Home"), Group::Home);
  EXPECT_EQ(exchange::GroupOfLabel(""), Group::Other);
}

// Fitting rewrites a value to a shorter form of the same meaning. When no form is short enough the
// value stays whole, since a number cut off would be a different number.
TEST(ClientFit, WhatMeansTheSameIsStoredInTheRoomThereIs) {
  const struct {
    const char* number;
    const char* stored;
  } phones[] = {
      {"+1 (415) 555-0199", "+1 415 555-0199"},      // the brackets go first
      {"+44 (0) 20 7946 0018", "+4402079460018"},     // then the blanks, then the separators
      {"+1-418-656-9254;ext=102", "+14186569254x102"},
      {"555-0100;ext=7", "555-0100 x7"},             // a tel: URI's extension always reads as x
      {"(555) 555-0199 ext. 12", "555 555-0199 x12"},
      {"+1 (555) 0100", "+1 (555) 0100"},             // fits as it is
      {"+44 (0) 20 7946 0018 ext 12", "+44 (0) 20 7946 0018 ext 12"},  // no rule makes it fit: left as it is
  };
  // The room is 16 characters, and exactly 16 still fits: "+14186569254x102" fills it. "+1 (415)
  // 555-0199" has 17, and 15 without its brackets, so the blanks and the hyphen stay. The last
  // number would still need 17 as "+4402079460018x12", one too many, so it comes back unchanged.
  for (const auto& p : phones) EXPECT_EQ(exchange::FittedPhone(p.number, 16), p.stored) << p.number;

  EXPECT_EQ(exchange::RegionCode("New  York"), "NY");
  // The literal is in two pieces because b, e and c are hex digits: written together, they would
  // be read as part of the \xA9 escape.
  EXPECT_EQ(exchange::RegionCode("qu\xC3\xA9" "bec"), "QC");
  // An empty result means that the region has no known code.
  EXPECT_EQ(exchange::RegionCode("Bavaria"), "");

  exchange::ImportedClient client;
  client.texts[exchange::kState] = "North Carolina";
  client.texts[exchange::kCompany] = "Netscape Communications Corporation, Directory Services";
  // The parts that make up the company text let fitting drop a whole part from the end, here the
  // department, instead of cutting inside a word.
  client.companyParts = {"Netscape Communications Corporation", "Directory Services"};
  client.texts[exchange::kFax] = "+1 (919) 676-9564";
  // Changes the client in place and returns one line for each field it changed, here state,
  // company and fax.
  const std::vector<std::string> changes = exchange::FitClient(client);
  EXPECT_EQ(client.texts[exchange::kState], "NC");
  EXPECT_EQ(client.texts[exchange::kCompany], "Netscape Communications Corporation");
  EXPECT_EQ(client.texts[exchange::kFax], "+1 919 676-9564");
  EXPECT_EQ(changes.size(), 3u);
  // The escapes are the UTF-8 bytes of curly quotation marks around the old and the new value.
  EXPECT_EQ(changes[0], "State: \xE2\x80\x9CNorth Carolina\xE2\x80\x9D as \xE2\x80\x9CNC\xE2\x80\x9D");
  // A state's code that fits is kept as it was.
  exchange::ImportedClient fits;
  fits.texts[exchange::kState] = "MA";
  EXPECT_TRUE(exchange::FitClient(fits).empty());
}

// Reads a whole file held in a string. The reader draws on the input and the input on the source,
// so they are made in that order and live until the loop ends.
std::vector<exchange::ImportedClient> Read(const char* name, const std::string& text) {
  exchange::StringSource source(text);
  exchange::TextInput input(source);
  exchange::ClientFileReader reader(name, input);
  std::vector<exchange::ImportedClient> clients;
  // The same client is handed to Next each time; push_back copies it, so a later read can't alter
  // those already collected.
  for (exchange::ImportedClient c; reader.Next(c);) clients.push_back(c);
  return clients;
}

// Fills the texts by position: name, company, two address lines, city, state, postal code, phone,
// second phone, fax, notes. A blank in the middle has to be written as "", while a list that stops
// early leaves the later fields as they were constructed.
ClientTexts Fields(std::vector<std::string> fields) {
  ClientTexts texts;
  for (std::size_t f = 0; f < fields.size(); ++f) texts[f] = fields[f];
  return texts;
}

struct Shape {
  const char* what;
  const char* name;
  std::string text;
  ClientTexts client;
  // Titles or property names whose values found no field, in the order expected; left out when
  // everything was used.
  std::vector<std::string> notImported = {};
};

// The first client of each shape: its fields where a user expects them.
TEST(ClientFiles, EachShapeGivesItsFieldsByMeaning) {
  // In Apple's row the work phone and the mobile take both phone fields, so "Home phone" is
  // reported as not imported. In the first vCard there is no work phone: the preferred cell 3
  // comes first, cell 2 second, and home number 1 is left over. In the second, work wins over a
  // home address with PREF=1, and the country is reported because no field holds it.
  const std::vector<Shape> shapes{
      {"Evolution's CSV", "e.csv",
       "\"FULL_NAME\",\"ORG\",\"ORG_UNIT\",\"BUSINESS_PHONE\",\"MOBILE_PHONE\",\"BUSINESS_FAX\",\"EMAIL_1\","
       "\"BUSINESS_ADDRESS\",\"BUSINESS_ADDRESS_CITY\",\"BUSINESS_ADDRESS_STATE\",\"BUSINESS_ADDRESS_ZIP\",\"NOTE\"\n"
       "\"Ann Lee\",\"Lee Co\",\"Sales\",\"555-0100\",\"555-0101\",\"555-0102\",\"ann@lee.example\",\"1 Main St\","
       "\"Boston\",\"MA\",\"02134\",\"Met in May\"\n",
       Fields({"Ann Lee", "Lee Co, Sales", "1 Main St", "", "Boston", "MA", "02134", "555-0100", "555-0101",
               "555-0102", "E-mail: ann@lee.example\nMet in May"})},
      {"Apple's CSV: work before home, the phones by preference", "a.csv",
       "First name,Last name,Organization,Home phone,Mobile phone,Work phone,Home street,Home city,Work street,"
       "Work city,Work state,Work ZIP,Work email,Note\r\n"
       "Bo,Bright,Bright Co,555-0200,555-0201,555-0202,9 Elm St,Salem,2 Pier Rd,Boston,MA,02110,bo@bright.example,\r\n",
       Fields({"Bo Bright", "Bright Co", "2 Pier Rd", "", "Boston", "MA", "02110", "555-0202", "555-0201", "",
               "E-mail: bo@bright.example"}),
       {"Home phone", "Home street", "Home city"}},
      {"a hand-made sheet: a short row, one street of two lines, a Phone column", "h.csv",
       "Name,Street,City,Phone,E-mail,Web\r\nCy,\"Unit 4\n12 High St\",Leeds,0113 496 0000\r\n",
       Fields({"Cy", "", "Unit 4", "12 High St", "Leeds", "", "", "0113 496 0000"})},
      {"vCard: the preferred TEL first of its kind, a home fax after none at work, the preferred EMAIL", "v.vcf",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Dunn;Di;Ann;Dr.;PhD\r\nTEL;TYPE=home:1\r\nTEL;TYPE=cell:2\r\n"
       "TEL;TYPE=cell,pref:3\r\nTEL;TYPE=home,fax:4\r\nEMAIL:di@one.example\r\nEMAIL;TYPE=pref:di@two.example\r\n"
       "NOTE:one\r\nNOTE:two\r\nBDAY:1970-01-01\r\nEND:VCARD\r\n",
       Fields({"Dr. Di Ann Dunn PhD", "", "", "", "", "", "", "3", "2", "4", "E-mail: di@two.example\none\ntwo"}),
       {"TEL", "EMAIL", "BDAY"}},
      {"vCard: the ADR of work before the preferred one at home", "w.vcf",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ed\r\nADR;TYPE=home;PREF=1:;;9 Elm St;Salem;MA;01970;\r\n"
       "ADR;TYPE=work:PO Box 7;Floor 3;1 Main St;Boston;MA;02134;USA\r\nEND:VCARD\r\n",
       Fields({"Ed", "", "1 Main St", "Floor 3, PO Box 7", "Boston", "MA", "02134"}),
       {"ADR", "ADR country"}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.what);
    const std::vector<exchange::ImportedClient> clients = Read(s.name, s.text);
    ASSERT_FALSE(clients.empty());
    // The message after << is evaluated only when the check fails, so problems[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(clients[0].problems.empty()) << clients[0].problems[0];
    EXPECT_EQ(clients[0].texts, s.client);
    EXPECT_EQ(clients[0].notImported, s.notImported);
  }
}

// The import reads a client at a time and stops at the first client the
// client file has no room for, whatever follows.
TEST(ClientImport, ReadingStopsWhenTheClientFileHasNoRoom) {
  std::string rows = "Name\r\n";
  // Ten rows more than the client file can hold, so the limit is met well before the end of the
  // text.
  for (int i = 0; i < store::kMaxRecords + 10; ++i) rows += "C" + std::to_string(i) + "\r\n";
  // A quote left open is the tripwire: reading on to this row would show up as a client left out.
  rows += "\"never closed\r\n";
  exchange::StringSource source(rows);
  exchange::TextInput input(source);
  exchange::ClientFileReader reader("many.csv", input);
  store::Books books;
  books.clientFile = "/nonexistent/clients.db";  // a client file not made yet holds no clients
  store::ClientAdditionPlanner planner(books);
  ASSERT_TRUE(planner.FileStatus().IsOk());
  int leftOut = 0;
  exchange::ImportWatch watch;
  watch.leftOut = [&](const std::string&) { ++leftOut; };
  // The reader supplies clients, the planner decides whether there is room, and the watch is told
  // of each one left out.
  const exchange::ImportTally tally = exchange::ReadClientsInto(reader, planner, watch);
  EXPECT_TRUE(tally.noRoom);
  // The client that found no room is not counted as added.
  EXPECT_EQ(tally.added, store::kMaxRecords);
  EXPECT_EQ(leftOut, 0) << "the row that never closes its quote is never reached";
}

TEST(ClientImport, TheSummarySaysWhatWasDoneInWords) {
  exchange::ImportTally tally;
  tally.added = 1;
  tally.skipped = 2;
  // Counts of zero are not mentioned: nothing is said here of clients left out or of empty cards.
  EXPECT_EQ(exchange::ImportSummary(tally, false),
            std::vector<std::string>{"Added 1 client, skipped 2 already there."});
  // The counts set above stay, so the second summary still has 1 added and 2 skipped.
  tally.leftOut = 3;
  tally.empty = 1;
  tally.vcards = true;
  tally.notImported = {"BDAY", "URL"};
  tally.notImportedMore = 4;
  // With true the same counts are worded as a plan, "Would add" for "Added". The names not
  // imported are listed first, and notImportedMore gives the number beyond them.
  EXPECT_EQ(exchange::ImportSummary(tally, true),
            (std::vector<std::string>{"Would add 1 client, skip 2 already there, leave out 3.",
                                      "Passed over 1 empty card.", "Not imported: BDAY, URL and 4 more."}));
}

}  // namespace
