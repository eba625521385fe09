// A client record made of the UTF-8 texts of an imported row or card, and
// the texts an export writes of a record: what each field can hold, and
// the bytes it holds them as.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exchange/client_record_texts.h"

namespace {

using exchange::ClientTexts;

ClientTexts Texts(std::string name, std::string company) {
  ClientTexts texts;
  texts[exchange::kName] = std::move(name);
  texts[exchange::kCompany] = std::move(company);
  return texts;
}

TEST(ClientRecordTexts, FieldsBecomeWindows1252WithNotesInCrLfAndComeBack) {
  ClientTexts texts = Texts("\xEF\xBB\xBF" "Caf\xC3\xA9 M\xC3\xBCller", "\xE2\x82\xAC" "uro Ltd");
  texts[exchange::kState] = "TX";
  texts[exchange::kZip] = std::string(10, '9');  // a field's width less its NUL
  texts[exchange::kNotes] = "one\ntwo\rthree\r\nfour";
  store::ClientRecord client;
  std::vector<std::string> problems;
  ASSERT_TRUE(exchange::ClientOfTexts(texts, "row 2", client, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_STREQ(client.Name, "Caf\xE9 M\xFCller");  // a leading byte-order mark is passed over
  EXPECT_STREQ(client.Company, "\x80uro Ltd");
  EXPECT_STREQ(client.State, "TX");
  EXPECT_STREQ(client.Zip, "9999999999");
  EXPECT_STREQ(client.Notes, "one\r\ntwo\r\nthree\r\nfour");

  const ClientTexts back = exchange::TextsOfClient(client);
  EXPECT_EQ(back[exchange::kName], "Caf\xC3\xA9 M\xC3\xBCller");
  EXPECT_EQ(back[exchange::kCompany], "\xE2\x82\xAC" "uro Ltd");
  EXPECT_EQ(back[exchange::kNotes], "one\r\ntwo\r\nthree\r\nfour");
  EXPECT_EQ(back[exchange::kAddress1], "");
}

TEST(ClientRecordTexts, AnExportShowsAFieldUpToItsNulAndEveryByte) {
  store::ClientRecord client;
  std::memcpy(client.Name, "Ann\0old", 7);
  std::memcpy(client.City, "\x81\x8D\x8F\x90\x9D", 5);  // undefined in Windows-1252: kept as C1 controls
  std::memset(client.State, 'X', sizeof client.State);   // no NUL at all: the whole width
  const ClientTexts texts = exchange::TextsOfClient(client);
  EXPECT_EQ(texts[exchange::kName], "Ann");
  EXPECT_EQ(texts[exchange::kCity], "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
  EXPECT_EQ(texts[exchange::kState], "XXX");
}

TEST(ClientRecordTexts, EachFieldTheFileCannotHoldIsOneSentenceAndTheOthersAreKept) {
  const struct {
    exchange::ClientField field;
    std::string text;
    std::string problem;
  } cases[] = {
      {exchange::kZip, std::string(11, '9'), "card 4, Zip: is 11 characters long; the field holds 10."},
      {exchange::kState, "\xC3\xA9\xC3\xA9\xC3\xA9", "card 4, State: is 3 characters long; the field holds 2."},
      {exchange::kCity, "Caf\xE9", "card 4, City: is no valid UTF-8 (save the file as UTF-8)."},
      {exchange::kPhone1, std::string("555\0" "1", 5), "card 4, Phone1: holds a NUL character, which no field can hold."},
      {exchange::kAddress1, "North\r\nSide", "card 4, Address1: holds a line break, which only Notes can hold."},
      {exchange::kFax, "a\xCE\xA9\xE2\x86\x92",
       "card 4, Fax: holds \xE2\x80\x9C\xCE\xA9\xE2\x80\x9D (U+03A9), which Windows-1252 cannot hold."},
      // A byte-order mark inside a text is a character like any other.
      {exchange::kCity, "Bonn\xEF\xBB\xBF",
       "card 4, City: holds \xE2\x80\x9C\xEF\xBB\xBF\xE2\x80\x9D (U+FEFF), which Windows-1252 cannot hold."},
      {exchange::kNotes, "smile \xF0\x9F\x98\x80",
       "card 4, Notes: holds \xE2\x80\x9C\xF0\x9F\x98\x80\xE2\x80\x9D (U+1F600), which Windows-1252 cannot hold."},
      {exchange::kCompany, "~Acme", "card 4, Company: begins with \"~\", which marks a deleted client in the client file."},
      {exchange::kNotes, std::string(2048, 'n'), "card 4, Notes: is 2048 characters long; the field holds 2047."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    ClientTexts texts = Texts("Ann", "A");
    texts[c.field] = c.text;
    store::ClientRecord client;
    std::vector<std::string> problems{"an earlier problem"};
    EXPECT_FALSE(exchange::ClientOfTexts(texts, "card 4", client, problems));
    EXPECT_EQ(problems, (std::vector<std::string>{"an earlier problem", c.problem}));
    EXPECT_STREQ(client.Name, "Ann");  // the fields it can hold are filled in
  }

  // Two fields wrong: one sentence each, in the order of the fields.
  ClientTexts texts = Texts("~Ann", "A");
  texts[exchange::kZip] = "\xFF";
  std::vector<std::string> problems;
  store::ClientRecord client;
  EXPECT_FALSE(exchange::ClientOfTexts(texts, "row 9", client, problems));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].substr(0, 12), "row 9, Name:");
  EXPECT_EQ(problems[1].substr(0, 11), "row 9, Zip:");
  EXPECT_STREQ(client.Company, "A");
  // A tilde further in is no mark.
  EXPECT_TRUE(exchange::ClientOfTexts(Texts("Ann~", "B~"), "row 10", client, problems));
}

}  // namespace
