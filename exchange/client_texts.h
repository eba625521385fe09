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

// A client as a row or a card gives it, before it becomes a record.
struct ImportedClient {
  ClientTexts texts;
  // Where it stands in the file, for messages: "row 3 (Ann Lee)",
  // "card 2 (Ann Lee)", "lines 5 to 9".
  std::string place;
  // The parts that Company joins, when it joins several (an ORG and its
  // unit, a company and its department): the first alone is stored when
  // they are too long together.
  std::vector<std::string> companyParts;
  // What the row or card holds that no field takes, by the names the file
  // gives it (a column's title, a property's name).
  std::vector<std::string> notImported;
  // Why it cannot be read, each a whole sentence naming its place; such a
  // client is left out.
  std::vector<std::string> problems;
  // A blank row or an empty card: no client at all.
  bool empty = false;

  // Empty again, keeping the memory of its texts for the next.
  void Clear();
};

// Where the first CR or LF of `text` from `from` on is, or npos. (A
// string's find_first_of looks each byte up in its set, which shows at a
// full file's worth.)
std::size_t FindLineBreak(std::string_view text, std::size_t from = 0);

// The text without the blanks (spaces and tabs) at its ends.
std::string TrimmedText(std::string_view text);
std::string_view TrimmedView(std::string_view text);
// Whether the text is empty or blanks only.
bool IsBlank(std::string_view text);

// Whether every field is empty, or blanks only.
bool IsEmpty(const ClientTexts& texts);

// `parts` that are not empty, joined with `between`.
std::string JoinedParts(const std::vector<std::string>& parts, std::string_view between);

// The Notes of a client with its e-mail address kept as a line
// "E-mail: ADDRESS" at their start, unless a line of the Notes already says so.
std::string NotesWithEmail(const std::string& notes, const std::string& email);
// The addresses of the Notes' lines "E-mail: ADDRESS", in order.
std::vector<std::string> EmailsOfNotes(std::string_view notes);

// The text with every line break (CR LF, LF or CR) as CR LF.
std::string WithCrLf(std::string_view text);

}  // namespace exchange
