#include "exchange/client_parts.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace exchange {
namespace {

int RankOfKind(PhoneKind kind) { return static_cast<int>(kind); }

constexpr int kMostStreetLines = 9;

// A stable sort of the few phones or e-mail addresses of one client, with
// no memory of its own.
template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
  for (std::size_t i = 1; i < items.size(); ++i)
    for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

// The lines of a street text: each line of a text with line breaks (its
// empty lines dropped), else the text as it is, empty or not, so that our
// own Address1 and Address2 keep their places.
void AddLines(std::vector<std::string>& lines, std::string_view text) {
  if (FindLineBreak(text) == std::string::npos) {
    lines.emplace_back(text);
    return;
  }
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(FindLineBreak(text, at), text.size());
    if (const std::string_view line = TrimmedView(text.substr(at, end - at)); !line.empty()) lines.emplace_back(line);
    at = end + 1;
  }
}

}  // namespace

int RankOfGroup(Group group) {
  switch (group) {
    case Group::Own:
      return 0;
    case Group::Work:
      return 1;
    case Group::Home:
      return 2;
    case Group::Other:
    case Group::Numbered:
      break;
  }
  return 3;
}

bool ClientParts::Address::HasParts() const {
  for (const auto& [number, texts] : streets)
    for (const Text& t : texts)
      if (!IsBlank(t.text)) return true;
  for (const Text* t : {&extended, &poBox, &city, &region, &postalCode})
    if (!IsBlank(t->text)) return true;
  return false;
}

void ClientParts::Set(Text& to, std::string_view text, int source) {
  if (!to.text.empty()) return;  // the first column of a kind counts
  to = {text, source};
}

void ClientParts::Add(Part part, Group group, int order, int number, std::string_view text, int source) {
  const auto address = [&]() -> Address& { return addresses_[{RankOfGroup(group), order}]; };
  switch (part) {
    case Part::Name:
      return Set(name_, text, source);
    case Part::Prefix:
      return Set(prefix_, text, source);
    case Part::GivenName:
      return Set(given_, text, source);
    case Part::MiddleName:
      return Set(middle_, text, source);
    case Part::FamilyName:
      return Set(family_, text, source);
    case Part::Suffix:
      return Set(suffix_, text, source);
    case Part::Company:
      return Set(company_, text, source);
    case Part::Department:
      return Set(department_, text, source);
    case Part::Notes:
      return Set(notes_, text, source);
    case Part::Phone1:
      return Set(phone1_, text, source);
    case Part::Phone2:
      return Set(phone2_, text, source);
    case Part::Fax:
      return Set(fax_, text, source);
    case Part::Street:
      // No export numbers more than a few lines; a larger number comes after them.
      address().streets[std::clamp(number, 1, kMostStreetLines)].push_back({text, source});
      return;
    case Part::ExtendedAddress:
      return Set(address().extended, text, source);
    case Part::PoBox:
      return Set(address().poBox, text, source);
    case Part::City:
      return Set(address().city, text, source);
    case Part::Region:
      return Set(address().region, text, source);
    case Part::PostalCode:
      return Set(address().postalCode, text, source);
    case Part::FormattedAddress:
      return Set(address().formatted, text, source);
    case Part::Country:
    case Part::Phone:
    case Part::Email:
    case Part::PhoneLabel:
    case Part::EmailLabel:
    case Part::AddressLabel:
    case Part::Repeats:
      return;  // kept nowhere, or given through AddPhone and AddEmail
  }
}

std::vector<int> ClientParts::Build(ImportedClient& client) {
  ClientTexts& t = client.texts;
  std::vector<int> used;
  used.reserve(32);
  const auto use = [&](const Text& from) {
    if (from.source >= 0) used.push_back(from.source);
    return from.text;
  };
  // The name as given, else its parts in the order they are said; the
  // parts only repeat a name that is given.
  const std::string_view name = IsBlank(name_.text) ? std::string_view() : use(name_);
  t[kName].assign(name);
  for (const Text* part : {&prefix_, &given_, &middle_, &family_, &suffix_}) {
    const std::string_view word = TrimmedView(use(*part));
    if (name.empty() && !word.empty()) t[kName].append(t[kName].empty() ? "" : " ").append(word);
  }

  const std::string_view company = use(company_);
  const std::string_view department = TrimmedView(use(department_));
  t[kCompany].assign(company);
  if (!company.empty() && !department.empty()) {
    t[kCompany].append(", ");
    client.companyParts = {std::string(company), std::string(department)};
  }
  t[kCompany].append(department);

  // The address of the first group that has one: our own fields, then work,
  // home and other (Google's numbered ones by their labels, in order).
  for (const auto& [key, address] : addresses_) {
    std::vector<std::string> lines;
    if (address.HasParts()) {
      // Street lines by their numbers; a line not given keeps its place.
      int next = 1;
      for (const auto& [number, texts] : address.streets) {
        for (; next < number; ++next) lines.emplace_back();
        for (const Text& line : texts) AddLines(lines, use(line));
        next = number + 1;
      }
      for (const Text* more : {&address.extended, &address.poBox})
        if (!IsBlank(more->text)) AddLines(lines, use(*more));
      t[kCity].assign(use(address.city));
      t[kState].assign(use(address.region));
      t[kZip].assign(use(address.postalCode));
      if (address.formatted.source >= 0) used.push_back(address.formatted.source);  // it repeats the parts
    } else if (!IsBlank(address.formatted.text)) {
      AddLines(lines, std::string(use(address.formatted)) + "\n");
    } else {
      continue;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (!lines.empty()) t[kAddress1] = std::move(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (!lines[i].empty()) t[kAddress2].append(t[kAddress2].empty() ? "" : ", ").append(lines[i]);
    break;
  }

  // Phones: our own Phone1, Phone2 and Fax as given; the fields left empty
  // take the others by preference (work, mobile, home, other; a number
  // marked preferred first among its kind).
  const std::array<std::size_t, 3> slots{kPhone1, kPhone2, kFax};
  std::array<bool, 3> filled{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Text& own = i == 0 ? phone1_ : i == 1 ? phone2_ : fax_;
    t[slots[i]].assign(use(own));
    filled[i] = own.source >= 0;
  }
  InsertionSort(phones_, [](const Phone& a, const Phone& b) {
    return std::tuple(RankOfKind(a.kind), !a.preferred, a.groupRank) <
           std::tuple(RankOfKind(b.kind), !b.preferred, b.groupRank);
  });
  for (const Phone& phone : phones_) {
    // A fax to Fax; the others to Phone1, then Phone2. A phone given empty
    // (a card's placeholder) takes its place too.
    std::size_t slot = phone.kind == PhoneKind::Fax ? 2 : filled[0] ? 1 : 0;
    if (filled[slot]) continue;
    filled[slot] = true;
    t[slots[slot]] = phone.value;
    used.push_back(phone.source);
  }

  InsertionSort(emails_, [](const Email& a, const Email& b) { return a.preferred && !b.preferred; });
  std::string email;
  if (!emails_.empty()) {
    email = emails_[0].value;
    used.push_back(emails_[0].source);
  }
  t[kNotes] = NotesWithEmail(std::string(use(notes_)), email);
  return used;
}

}  // namespace exchange
