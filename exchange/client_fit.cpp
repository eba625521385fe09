#include "exchange/client_fit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "store/client_fields.h"
#include "store/records.h"
#include "text/windows_1252.h"

namespace exchange {
namespace {

constexpr std::pair<std::string_view, std::string_view> kRegions[] = {
    {"alabama", "AL"}, {"alaska", "AK"}, {"arizona", "AZ"}, {"arkansas", "AR"}, {"california", "CA"},
    {"colorado", "CO"}, {"connecticut", "CT"}, {"delaware", "DE"}, {"district of columbia", "DC"},
    {"florida", "FL"}, {"georgia", "GA"}, {"hawaii", "HI"}, {"idaho", "ID"}, {"illinois", "IL"},
    {"indiana", "IN"}, {"iowa", "IA"}, {"kansas", "KS"}, {"kentucky", "KY"}, {"louisiana", "LA"},
    {"maine", "ME"}, {"maryland", "MD"}, {"massachusetts", "MA"}, {"michigan", "MI"}, {"minnesota", "MN"},
    {"mississippi", "MS"}, {"missouri", "MO"}, {"montana", "MT"}, {"nebraska", "NE"}, {"nevada", "NV"},
    {"new hampshire", "NH"}, {"new jersey", "NJ"}, {"new mexico", "NM"}, {"new york", "NY"},
    {"north carolina", "NC"}, {"north dakota", "ND"}, {"ohio", "OH"}, {"oklahoma", "OK"}, {"oregon", "OR"},
    {"pennsylvania", "PA"}, {"rhode island", "RI"}, {"south carolina", "SC"}, {"south dakota", "SD"},
    {"tennessee", "TN"}, {"texas", "TX"}, {"utah", "UT"}, {"vermont", "VT"}, {"virginia", "VA"},
    {"washington", "WA"}, {"west virginia", "WV"}, {"wisconsin", "WI"}, {"wyoming", "WY"},
    {"american samoa", "AS"}, {"guam", "GU"}, {"northern mariana islands", "MP"}, {"puerto rico", "PR"},
    {"u.s. virgin islands", "VI"}, {"us virgin islands", "VI"}, {"virgin islands", "VI"},
    // Canada's provinces and territories.
    {"alberta", "AB"}, {"british columbia", "BC"}, {"manitoba", "MB"}, {"new brunswick", "NB"},
    {"newfoundland and labrador", "NL"}, {"nova scotia", "NS"}, {"northwest territories", "NT"},
    {"nunavut", "NU"}, {"ontario", "ON"}, {"prince edward island", "PE"}, {"quebec", "QC"},
    {"qu\xC3\xA9" "bec", "QC"}, {"saskatchewan", "SK"}, {"yukon", "YT"},
};

std::string Lower(std::string_view s) {
  std::string lower;
  // Words parted by one space, as a name may come with two.
  for (const char c : s) {
    if (c == ' ' || c == '\t') {
      if (!lower.empty() && lower.back() != ' ') lower += ' ';
    } else {
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  while (!lower.empty() && lower.back() == ' ') lower.pop_back();
  return lower;
}

// The characters a text takes in the client file, or nothing when
// Windows-1252 cannot hold it (ClientOfTexts says so).
std::optional<std::size_t> StoredLength(const std::string& utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return utf8.size();
  const std::optional<std::string> ansi = text::Utf8ToAnsi(utf8);
  if (!ansi) return std::nullopt;
  return ansi->size();
}

std::size_t MostOf(std::size_t field) {
  static const std::array<std::size_t, kClientFieldCount> most = [] {
    std::array<std::size_t, kClientFieldCount> widths{};
    store::ClientRecord record;
    for (std::size_t f = 0; f < kClientFieldCount; ++f) widths[f] = store::ClientFields(record)[f].size() - 1;
    return widths;
  }();
  return most[field];
}

bool TooLong(const std::string& utf8, std::size_t field) {
  const std::optional<std::size_t> length = StoredLength(utf8);
  return length && *length > MostOf(field);
}

// The number with its extension as "x102": the digits after ";ext=",
// "ext.", "ext", "extension", "x" or "#" at its end.
std::string WithExtensionAsX(const std::string& number) {
  std::string lower = number;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t digits = number.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(number[digits - 1]))) --digits;
  if (digits == number.size()) return number;
  std::size_t mark = digits;
  while (mark > 0 && number[mark - 1] == ' ') --mark;
  for (const std::string_view word : {";ext=", "extension", "ext.", "ext", "x", "#"}) {
    if (mark < word.size() || lower.compare(mark - word.size(), word.size(), word) != 0) continue;
    std::size_t before = mark - word.size();
    // What stands before the mark must end in a digit (the number itself).
    std::size_t end = before;
    while (end > 0 && (number[end - 1] == ' ' || number[end - 1] == ',')) --end;
    if (end == 0 || !std::isdigit(static_cast<unsigned char>(number[end - 1]))) return number;
    return number.substr(0, end) + " x" + number.substr(digits);
  }
  return number;
}

std::string Without(std::string s, std::string_view characters) {
  std::erase_if(s, [&](char c) { return characters.find(c) != std::string_view::npos; });
  return s;
}

std::string Quoted(const std::string& s) { return "\xE2\x80\x9C" + s + "\xE2\x80\x9D"; }

}  // namespace

std::string_view RegionCode(std::string_view name) {
  const std::string lower = Lower(name);
  for (const auto& [full, code] : kRegions)
    if (lower == full) return code;
  return {};
}

std::string FittedPhone(const std::string& number, std::size_t most) {
  if (number.find(';') == std::string::npos && number.size() <= most) return number;
  // A tel: URI's ";ext=" is no way to write a number for a person: always "x".
  std::string lower = number;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string phone = lower.find(";ext=") != std::string::npos ? WithExtensionAsX(number) : number;
  const auto fits = [&](const std::string& s) {
    const std::optional<std::size_t> length = StoredLength(s);
    return !length || *length <= most;
  };
  if (fits(phone)) return phone;
  std::string tried = WithExtensionAsX(phone);
  // Brackets dropped, blanks made one: "+1 (415) 555-0199" as "+1 415 555-0199".
  std::string plain;
  for (const char c : Without(tried, "()[]")) {
    if (c == ' ' || c == '\t') {
      if (!plain.empty() && plain.back() != ' ') plain += ' ';
    } else {
      plain += c;
    }
  }
  while (!plain.empty() && plain.back() == ' ') plain.pop_back();
  for (const std::string& shorter : {tried, plain, Without(plain, " "), Without(plain, " -./")})
    if (fits(shorter)) return shorter;
  return phone;
}

std::vector<std::string> FitClient(ImportedClient& client) {
  std::vector<std::string> changes;
  ClientTexts& t = client.texts;
  const auto change = [&](std::size_t field, std::string to) {
    if (to == t[field]) return;
    changes.push_back(std::string(kClientFieldNames[field]) + ": " + Quoted(t[field]) + " as " + Quoted(to));
    t[field] = std::move(to);
  };
  if (TooLong(t[kState], kState))
    if (const std::string_view code = RegionCode(t[kState]); !code.empty()) change(kState, std::string(code));
  for (const std::size_t phone : {kPhone1, kPhone2, kFax}) change(phone, FittedPhone(t[phone], MostOf(phone)));
  if (TooLong(t[kCompany], kCompany) && client.companyParts.size() > 1) change(kCompany, client.companyParts[0]);
  return changes;
}

}  // namespace exchange
