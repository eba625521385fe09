#include "exchange/client_columns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace exchange {
namespace {

// A title pattern: words as NormalizedTitle gives them, '|' between the
// titles of one meaning. "@" stands for the word that names whose address
// or phone it is (kGroupWords) and "#" for a number, which may be left out
// (it is 1 then): "@ street #" is "Business Street", "Home Street 2" ...
struct ColumnRow {
  std::string_view titles;
  Part part;
  PhoneKind kind = PhoneKind::Other;  // for a phone without "@"
};

// The column table. The first row that matches a title gives its meaning.
constexpr ColumnRow kColumns[] = {
    // Our own names, each exactly its field (Address1 and Address2 as the
    // first two street lines, Phone1, Phone2 and Fax as they are).
    {"name|full name|display name|formatted name|contact name", Part::Name},
    {"company|company name|organization|organisation|organization name|organisation name|organization # name|"
     "org|business name",
     Part::Company},
    {"address1", Part::Street},
    {"address2", Part::Street},
    {"city|town", Part::City},
    {"state|province|region|county|state province", Part::Region},
    {"zip|zip code|zipcode|postal code|postcode|post code", Part::PostalCode},
    {"country|country region", Part::Country},
    {"street|street address|address #", Part::Street},
    {"phone1", Part::Phone1},
    {"phone2", Part::Phone2},
    {"fax", Part::Fax},
    {"notes|note|comments|comment", Part::Notes},
    // Names in parts, joined as they are said.
    {"name prefix|prefix|title prefix", Part::Prefix},
    {"first name|given name|first|forename", Part::GivenName},
    {"middle name|additional name|middle|middle names", Part::MiddleName},
    {"last name|family name|surname|last", Part::FamilyName},
    {"suffix|name suffix", Part::Suffix},
    {"department|organization department|organisation department|organization # department|org unit|"
     "organizational unit",
     Part::Department},
    // Addresses: "Business Street 2", Thunderbird's "Work Address 2",
    // Evolution's "BUSINESS_ADDRESS_CITY", Google's "Address 1 - City".
    {"@ street #|@ address #|@ street address #|address # street", Part::Street},
    {"@ extended address|@ address extended|address # extended address", Part::ExtendedAddress},
    {"@ po box|@ address po box|@ pobox|address # po box", Part::PoBox},
    {"@ city|@ town|@ address city|address # city", Part::City},
    {"@ state|@ region|@ province|@ county|@ state province|@ address state|@ address region|address # region",
     Part::Region},
    {"@ postal code|@ zip|@ zip code|@ zipcode|@ postcode|@ post code|@ address zip|@ address postal code|"
     "address # postal code",
     Part::PostalCode},
    {"@ country|@ country region|@ address country|address # country", Part::Country},
    {"address # formatted|@ address formatted|@ formatted address", Part::FormattedAddress},
    {"address # label|address # type", Part::AddressLabel},
    // Phones: "Business Phone 2", "Home Phone", "Work Fax", Google's
    // "Phone 1 - Value" with its label in "Phone 1 - Label".
    {"@ fax #|@ fax number", Part::Phone, PhoneKind::Fax},
    {"@ phone #|@ telephone #|@ phone number|@ number", Part::Phone},
    {"company main phone|company phone|main phone", Part::Phone, PhoneKind::Work},
    {"mobile phone #|mobile number|mobile|cell phone|cell|cellular phone|mobile telephone|car phone", Part::Phone,
     PhoneKind::Mobile},
    {"fax #|fax number|facsimile", Part::Phone, PhoneKind::Fax},
    {"phone #|telephone #|phone number|tel|primary phone|pager|pager number|callback|callback phone|"
     "assistant s phone|assistant phone|radio phone|radio|isdn|isdn phone|tty tdd phone|tty|telex",
     Part::Phone, PhoneKind::Other},
    {"phone # value", Part::Phone},
    {"phone # label|phone # type", Part::PhoneLabel},
    // E-mail addresses: Outlook's "E-mail 2 Address", Thunderbird's
    // "Primary Email", Evolution's "EMAIL_1", Google's "E-mail 1 - Value".
    {"email|email address #|email # address|email #|primary email|secondary email|email # value|mail|"
     "@ email #|@ email address",
     Part::Email},
    {"email # label|email # type", Part::EmailLabel},
    // What only repeats another column.
    {"email display name|email # display name|file as|organization # type|organization # label", Part::Repeats},
};

constexpr std::array<std::pair<std::string_view, Group>, 6> kGroupWords{{
    {"business", Group::Work},
    {"work", Group::Work},
    {"office", Group::Work},
    {"home", Group::Home},
    {"personal", Group::Home},
    {"other", Group::Other},
}};

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t space = std::min(s.find(' ', at), s.size());
    words.push_back(s.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

bool IsNumber(std::string_view word) {
  return !word.empty() && word.size() < 6 && std::all_of(word.begin(), word.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// Whether the title's words match one title of a pattern; fills in the
// group word and the number.
bool Matches(const std::vector<std::string_view>& pattern, const std::vector<std::string_view>& title,
             ColumnMeaning& meaning) {
  std::size_t t = 0;
  for (const std::string_view word : pattern) {
    if (word == "#") {
      if (t < title.size() && IsNumber(title[t])) meaning.number = std::stoi(std::string(title[t++]));
      continue;
    }
    if (t >= title.size()) return false;
    if (word == "@") {
      const auto group = std::find_if(kGroupWords.begin(), kGroupWords.end(),
                                      [&](const auto& g) { return g.first == title[t]; });
      if (group == kGroupWords.end()) return false;
      meaning.group = group->second;
      ++t;
      continue;
    }
    if (word != title[t++]) return false;
  }
  return t == title.size();
}

}  // namespace

std::string NormalizedTitle(std::string_view title) {
  std::vector<std::string> words(1);
  for (const char c : title) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) words.back() += static_cast<char>(std::tolower(u));
    else if (!words.back().empty()) words.emplace_back();
  }
  if (words.back().empty()) words.pop_back();
  std::string normalized;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // "E-mail" is "email".
    if (words[i] == "e" && i + 1 < words.size() && words[i + 1] == "mail") continue;
    if (!normalized.empty()) normalized += ' ';
    normalized += words[i] == "mail" && i > 0 && words[i - 1] == "e" ? "email" : words[i];
  }
  return normalized;
}

std::optional<ColumnMeaning> MeaningOfColumn(std::string_view title) {
  const std::string normalized = NormalizedTitle(title);
  const std::vector<std::string_view> titleWords = Words(normalized);
  if (titleWords.empty()) return std::nullopt;
  for (const ColumnRow& row : kColumns) {
    for (std::size_t from = 0; from <= row.titles.size();) {
      const std::size_t bar = std::min(row.titles.find('|', from), row.titles.size());
      const std::vector<std::string_view> pattern = Words(row.titles.substr(from, bar - from));
      from = bar + 1;
      ColumnMeaning meaning;
      meaning.part = row.part;
      meaning.kind = row.kind;
      if (!Matches(pattern, titleWords, meaning)) continue;
      // Google's numbered groups: "Address 2 - City" with "Address 2 - Label".
      if (pattern.size() > 2 && pattern[1] == "#" &&
          (pattern[0] == "address" || pattern[0] == "phone" || pattern[0] == "email"))
        meaning.group = Group::Numbered;
      // A phone whose "@" names whose it is: of that kind.
      if (row.part == Part::Phone && row.kind == PhoneKind::Other && pattern.front() == "@")
        meaning.kind = meaning.group == Group::Work   ? PhoneKind::Work
                       : meaning.group == Group::Home ? PhoneKind::Home
                                                      : PhoneKind::Other;
      if (normalized == "address2") meaning.number = 2;
      return meaning;
    }
  }
  return std::nullopt;
}

PhoneKind PhoneKindOfLabel(std::string_view label) {
  const std::string words = " " + NormalizedTitle(label) + " ";
  const auto has = [&](std::string_view w) { return words.find(" " + std::string(w) + " ") != std::string::npos; };
  if (has("fax")) return PhoneKind::Fax;
  if (has("mobile") || has("cell") || has("iphone")) return PhoneKind::Mobile;
  if (has("work") || has("business") || has("main") || has("office")) return PhoneKind::Work;
  if (has("home")) return PhoneKind::Home;
  return PhoneKind::Other;
}

Group GroupOfLabel(std::string_view label) {
  switch (PhoneKindOfLabel(label)) {
    case PhoneKind::Work:
      return Group::Work;
    case PhoneKind::Home:
      return Group::Home;
    default:
      return Group::Other;
  }
}

}  // namespace exchange
