#pragma once
// vCards (versions 2.1, 3.0 and 4.0) cut into their properties: cards from
// BEGIN:VCARD to END:VCARD, folded lines joined (and the soft line breaks
// of QUOTED-PRINTABLE), each line's group, name, parameters and value taken
// apart. The values stay escaped, as the property's kind decides how to
// read them (vcard_values.h).
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

struct VcardParameter {
  std::string name;                 // upper case; TYPE for a bare word of 2.1 (TEL;WORK;FAX)
  std::vector<std::string> values;  // quotes removed, parted at commas
};

struct VcardProperty {
  std::string name;  // upper case, without its group
  std::vector<VcardParameter> parameters;
  // The value as written, QUOTED-PRINTABLE undone: bytes in the CHARSET the
  // parameters name, else UTF-8.
  std::string value;
  int line = 0;  // where it begins in the file, counted from 1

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

struct VcardFile {
  std::vector<Vcard> cards;
  std::vector<std::string> problems;  // whole sentences naming the card and the line
};

VcardFile ReadVcards(std::string_view text);

// Whether a file holds vCards: named .vcf, or starting with BEGIN:VCARD.
bool LooksLikeVcards(std::string_view fileName, std::string_view text);

}  // namespace exchange
