// vCard lines and values: folding, escapes, and what each version reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/vcard_lines.h"
#include "exchange/vcard_values.h"

namespace {

// The cards of a text, each with its problems.
struct VcardFile {
  std::vector<exchange::Vcard> cards;
  std::vector<std::string> problems;
};

// Reads a text to its end and sorts what the reader hands out. Problems are gathered from cards
// and from stray text alike, in the order they come.
VcardFile ReadVcards(const std::string& text) {
  exchange::StringSource source(text);
  exchange::TextInput input(source);
  exchange::VcardReader reader(input);
  VcardFile file;
  for (exchange::VcardItem item; reader.Next(item);) {
    // A card with a problem is left out, so a test that finds its card here also knows it was read
    // without complaint.
    if (item.isCard && item.problems.empty()) file.cards.push_back(item.card);
    file.problems.insert(file.problems.end(), item.problems.begin(), item.problems.end());
  }
  return file;
}

// Each of the lines must bring its own line end, or END:VCARD would run on from the last one.
// VERSION becomes properties[0], so the first of the lines is properties[1].
std::string Card(const std::string& version, const std::string& lines) {
  return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + lines + "END:VCARD\r\n";
}

TEST(Vcard, FoldsAt75OctetsWithoutCuttingACharacterAndReadsTheLineBackWhole) {
  std::string value;
  // Three characters take five octets, so breaks do not keep falling between characters. With
  // "NOTE:" the line has 171 octets and needs at least three pieces, 75 + 74 + 22, as each later
  // piece spends one octet on its leading space.
  for (int i = 0; i < 100; ++i) value += i % 3 ? "\xC3\xA9" : "x";  // é and x, one and two octets
  const std::string folded = exchange::VcardFolded("NOTE:" + value);
  std::size_t from = 0, lines = 0;
  for (std::size_t end; (end = folded.find("\r\n", from)) != std::string::npos; from = end + 2, ++lines) {
    const std::string line = folded.substr(from, end - from);
    EXPECT_LE(line.size(), 75u);
    if (from > 0) {
      ASSERT_EQ(line[0], ' ');
      // An octet of the form 10xxxxxx continues a character; the first one after the fold's space
      // must not be of that kind.
      EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << "a character cut at line " << lines;
    }
  }
  // The last piece ends in CR LF as well, so nothing is left over behind it.
  EXPECT_EQ(from, folded.size());
  EXPECT_GT(lines, 2u);
  const VcardFile file = ReadVcards(Card("4.0", folded));
  ASSERT_EQ(file.cards.size(), 1u) << (file.problems.empty() ? "" : file.problems[0]);
  EXPECT_EQ(file.cards[0].properties[1].value, value);
}

// Bytes that are no UTF-8 are folded where they stand (once this looped).
TEST(Vcard, BytesThatAreNoUtf8AreFoldedToo) {
  // 8D has the form of a continuation octet, so in 200 of them there is no start of a character to
  // step back to, and folding must still move on.
  const std::string value(200, '\x8D');
  const std::string folded = exchange::VcardFolded("NOTE:" + value);
  for (std::size_t from = 0, end; (end = folded.find("\r\n", from)) != std::string::npos; from = end + 2)
    EXPECT_LE(end - from, 75u);
  EXPECT_EQ(ReadVcards(Card("4.0", folded)).cards[0].properties[1].value, value);
}

TEST(Vcard, EscapesComeBackAsWritten) {
  const std::string text = "a\\b, c; d\r\ne\nf";
  // CR LF and a lone LF are both written as \n, so the way back gives LF for either: the text
  // returns the same except for its CRs.
  EXPECT_EQ(exchange::VcardEscaped(text), "a\\\\b\\, c\\; d\\ne\\nf");
  EXPECT_EQ(exchange::VcardText(exchange::VcardEscaped(text), "4.0"), "a\\b, c; d\ne\nf");
  // The value is split at bare semicolons before the escapes are undone, so an escaped one stays
  // inside its component, and an empty component keeps its place.
  EXPECT_EQ(exchange::VcardComponents("x\\;y;;z\\,w", "3.0"), (std::vector<std::string>{"x;y", "", "z,w"}));
  // 2.1 has no \n: the backslash and the letter stay.
  EXPECT_EQ(exchange::VcardText("C:\\new", "2.1"), "C:\\new");
  // From 3.0 on, \n is a line break, so the same bytes read as "C:", a break and "ew".
  EXPECT_EQ(exchange::VcardText("C:\\new", "3.0"), "C:\new");
}

TEST(Vcard, EachVersionUnfoldsByItsOwnRule) {
  const std::string lines = "NOTE:one\r\n two\r\n";
  // The space that marks the fold goes away together with the line end.
  EXPECT_EQ(ReadVcards(Card("3.0", lines)).cards[0].properties[1].value, "onetwo");
  // 2.1 folds at white space and keeps it.
  EXPECT_EQ(ReadVcards(Card("2.1", lines)).cards[0].properties[1].value, "one two");
  // A soft line break of QUOTED-PRINTABLE joins the next line as it is.
  const VcardFile qp = ReadVcards(Card("2.1", "NOTE;QUOTED-PRINTABLE:caf=C3=\r\n=A9 =3D ok\r\n"));
  // The soft break falls between the two octets of é: C3 ends one line and A9 begins the next, so
  // the lines must be joined before the octets mean anything. =3D is an equals sign.
  EXPECT_EQ(qp.cards[0].properties[1].value, "caf\xC3\xA9 = ok");
  // A bare QUOTED-PRINTABLE is filed under ENCODING, and its value comes back in lower case.
  EXPECT_EQ(qp.cards[0].properties[1].Values("ENCODING"), std::vector<std::string>{"quoted-printable"});
}

TEST(Vcard, ParametersOfEveryVersionAreReadAlike) {
  const VcardFile file = ReadVcards(Card("3.0",
                                         "TEL;WORK;FAX:1\r\n"
                                         "TEL;TYPE=work,fax:2\r\n"
                                         "TEL;type=WORK;TYPE=FAX:3\r\n"
                                         "item2.TEL;TYPE=\"work,fax\":4\r\n"));
  ASSERT_EQ(file.cards.size(), 1u);
  // Starts at 1 because VERSION is property 0. All four spellings must give the same two types:
  // bare words, a comma list, a repeated TYPE, and a quoted list behind the group "item2.", which
  // is no part of the name.
  for (std::size_t i = 1; i <= 4; ++i) {
    const exchange::VcardProperty& tel = file.cards[0].properties[i];
    EXPECT_EQ(tel.name, "TEL");
    // Has ignores case: "work" is found in WORK, and "FAX" in fax.
    EXPECT_TRUE(tel.Has("TYPE", "work") && tel.Has("TYPE", "FAX")) << tel.value;
  }
}

TEST(Vcard, ANestedCardOf21IsPassedOver) {
  const VcardFile file = ReadVcards(Card("2.1",
                                         "FN:Boss\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nFN:Assistant\r\n"
                                         "END:VCARD\r\nNOTE:after\r\n"));
  ASSERT_EQ(file.cards.size(), 1u);
  std::vector<std::string> names;
  for (const exchange::VcardProperty& p : file.cards[0].properties) names.push_back(p.name + ":" + p.value);
  // The inner END:VCARD must not close the outer card, or NOTE:after would fall outside it. AGENT
  // itself stays, with an empty value.
  EXPECT_EQ(names, (std::vector<std::string>{"VERSION:2.1", "FN:Boss", "AGENT:", "NOTE:after"}));
}

// A value of QUOTED-PRINTABLE that never gets its colon is not joined to
// the lines after it, however many end in '=': each line is read once.
TEST(Vcard, AQuotedPrintableLineWithoutItsColonJoinsNothing) {
  std::string lines = "NOTE;ENCODING=QUOTED-PRINTABLE=\r\n";
  for (int i = 0; i < 80000; ++i) lines += "abc=\r\n";
  const VcardFile file = ReadVcards(Card("2.1", lines + "FN:After\r\n"));
  // The card does reach its end, but ReadVcards leaves it out because of its problems.
  EXPECT_TRUE(file.cards.empty());
  // The NOTE line and the 80000 after it make 80001 unreadable lines: ten get a sentence each, and
  // the eleventh sentence counts the other 79991.
  ASSERT_EQ(file.problems.size(), 11u) << "ten told, the rest counted";
  EXPECT_EQ(file.problems[0], "card 1, line 3: no colon between a property's name and its value.");
  EXPECT_EQ(file.problems[10], "card 1: and 79991 more lines that cannot be read.");
}

TEST(Vcard, CardsAndTheTextBetweenThemComeInTheirOrder) {
  const std::string text = "junk\r\nmore junk\r\n" + Card("3.0", "FN:Ann\r\n") + "\r\n" + Card("3.0", "FN:Bo\r\n") +
                           "BEGIN:VCARD\r\nFN:Cy\r\n";
  exchange::StringSource source(text);
  exchange::TextInput input(source);
  exchange::VcardReader reader(input);
  std::vector<std::string> seen;
  for (exchange::VcardItem item; reader.Next(item);)
    seen.push_back(item.isCard ? "card " + std::to_string(item.card.number) + (item.problems.empty() ? "" : ": " + item.problems[0])
                               : item.problems[0]);
  EXPECT_EQ(seen, (std::vector<std::string>{"lines 1 to 2 stand outside a card (BEGIN:VCARD ... END:VCARD).", "card 1",
                                            "card 2", "card 3: card 3 (line 12) has no END:VCARD."}));
}

TEST(Vcard, ALongValueIsKeptUpToItsBoundAndMarkedCut) {
  const std::string photo(exchange::kMostLineBytes + 100, 'A');
  // The folded line belongs to the value that is already full, so it must be dropped with the rest
  // and not taken for a property; FN then follows as properties[2].
  const VcardFile file = ReadVcards(Card("3.0", "PHOTO;ENCODING=b:" + photo + "\r\n FOLDED\r\nFN:Ann\r\n"));
  ASSERT_EQ(file.cards.size(), 1u);
  const exchange::VcardProperty& p = file.cards[0].properties[1];
  EXPECT_EQ(p.name, "PHOTO");
  // Being cut is a mark on the property and no problem of the card, which is why the card is still
  // among the file's cards.
  EXPECT_TRUE(p.cut);
  EXPECT_EQ(file.cards[0].properties[2].value, "Ann");
}

TEST(Vcard, TextInACharsetBecomesUtf8) {
  EXPECT_EQ(exchange::ToUtf8("M\xFCller \x80", "WINDOWS-1252"), "M\xC3\xBCller \xE2\x82\xAC");
  EXPECT_EQ(exchange::ToUtf8("M\xFCller", "ISO-8859-1"), "M\xC3\xBCller");
  EXPECT_EQ(exchange::ToUtf8("x", "NO-SUCH-CHARSET"), std::nullopt);
  // A charset that is named is held to: bytes that do not fit it give no text, with no falling
  // back to Windows-1252 as ImportedText does.
  EXPECT_EQ(exchange::ToUtf8("\xFF", "UTF-8"), std::nullopt);
}

}  // namespace
