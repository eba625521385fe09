#pragma once
// A client's eleven fields as UTF-8 texts, in the order of the client file,
// under the names that a CSV header gives them; and what a reader of a file
// of clients hands back.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

inline constexpr std::size_t kClientFieldCount = 11;

enum ClientField : std::size_t { kName, kCompany, kAddress1, kAddress2, kCity, kState, kZip, kPhone1, kPhone2, kFax, kNotes };

inline constexpr std::array<std::string_view, kClientFieldCount> kClientFieldNames{
    "Name", "Company", "Address1", "Address2", "City", "State", "Zip", "Phone1", "Phone2", "Fax", "Notes"};

using ClientTexts = std::array<std::string, kClientFieldCount>;

// The clients of a file, each with where it stands in the file ("row 3",
// "card 2 (Ann Lee)") for messages; or, when the file cannot be read as
// such, why, each problem a whole sentence naming its place.
struct ClientsRead {
  std::vector<ClientTexts> clients;
  std::vector<std::string> places;
  std::vector<std::string> problems;
};

// The text with every line break (CR LF, LF or CR) as CR LF.
std::string WithCrLf(std::string_view text);

}  // namespace exchange
