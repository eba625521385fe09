#pragma once
// vCards (versions 2.1, 3.0 and 4.0) cut into their properties, a card at a
// time: cards from BEGIN:VCARD to END:VCARD, folded lines joined (and the
// soft line breaks of QUOTED-PRINTABLE), each line's group, name,
// parameters and value taken apart. The values stay escaped, as the
// property's kind decides how to read them (vcard_values.h). Every line is
// looked at once, and a line or a card is kept only up to a bound, so that
// a file of any size takes little memory and time in proportion to it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_input.h"

namespace exchange {

// The bytes of one content line that are kept; a longer value is marked cut.
inline constexpr std::size_t kMostLineBytes = std::size_t{64} << 10;
// The bytes of one card's lines that are kept; a larger card cannot be read.
inline constexpr std::size_t kMostCardBytes = std::size_t{1} << 20;

struct VcardParameter {
  std::string name;                 // upper case; TYPE for a bare word of 2.1 (TEL;WORK;FAX)
  std::vector<std::string> values;  // quotes removed, parted at commas
};

struct VcardProperty {
  std::string name;  // upper case, without its group
  std::vector<VcardParameter> parameters;
  // The value as written, QUOTED-PRINTABLE undone: bytes in the CHARSET the
  // parameters name, else UTF-8 or Windows-1252.
  std::string value;
  bool cut = false;  // the line was longer than kMostLineBytes: the value is its start
  int line = 0;      // where it begins in the file, counted from 1

  // The values of parameter `name`, lower case.
  std::vector<std::string> Values(std::string_view name) const;
  bool Has(std::string_view name, std::string_view wanted) const;
};

struct Vcard {
  std::string version;  // "2.1", "3.0" or "4.0"
  std::vector<VcardProperty> properties;
  int number = 0;  // counted from 1 in its file
  int line = 0;    // its BEGIN line
};

// What the reader gives, one at a time: a card, or a card that cannot be
// read, or text that stands outside any card.
struct VcardItem {
  bool isCard = false;  // a card (perhaps one that cannot be read); else text outside the cards
  Vcard card;
  // Whole sentences naming the card or the lines; a card with problems
  // cannot be read.
  std::vector<std::string> problems;
};

class VcardReader {
 public:
  explicit VcardReader(TextInput& input) : input_(input) {}
  // The next item; false at the end of the file.
  bool Next(VcardItem& item);

 private:
  struct Line {
    std::string text;
    int number = 0;
    bool cut = false;
  };
  bool ReadPhysical(Line& into, std::size_t drop, char& last);
  bool NextIsEnd();
  bool LogicalLine(Line& line, bool oldFolding);
  void ReadCard(const Line& begin, VcardItem& item);

  TextInput& input_;
  int lineNumber_ = 0;
  int cards_ = 0;
  Line begin_;  // a card's BEGIN line read while telling the text before it
  bool pendingBegin_ = false;
};

// Whether a file holds vCards: named .vcf, or its first text is BEGIN:VCARD.
bool LooksLikeVcards(std::string_view fileName, TextInput& input);

}  // namespace exchange
