/*
 * Finds a client's mail address in free-text notes. EmailOfNotes splits the text into lines, takes
 * the first that starts with the label and returns what follows only if IsMailAddress accepts it.
 */
#include "accounts/client_email.h"

#include <cctype>
#include <cstring>

#include "text/windows_1252.h"

namespace accounts {
namespace {

constexpr std::string_view kLabel = "e-mail:";

// kLabel must stay lower case, since only the line's characters are lowered.
bool StartsWithLabel(std::string_view line) {
  if (line.size() < kLabel.size()) return false;
  for (std::size_t i = 0; i < kLabel.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != kLabel[i]) return false;
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool IsMailAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || std::strchr("\"',;<>()[]\\", c)) return false;
  return true;
}

std::string EmailOfNotes(std::string_view notes) {
  notes = notes.substr(0, notes.find('\0'));
  std::size_t start = 0;
  while (start <= notes.size()) {
    // A CR LF pair gives an empty line between its two characters, which matches no label.
    const std::size_t end = std::min(notes.find_first_of("\r\n", start), notes.size());
    const std::string_view line = Trimmed(notes.substr(start, end - start));
    if (StartsWithLabel(line)) {
      const std::string address = text::AnsiToUtf8(Trimmed(line.substr(kLabel.size())));
      // The first labelled line decides: if it holds no address, later ones are not tried.
      return IsMailAddress(address) ? address : std::string();
    }
    start = end + 1;
  }
  return {};
}

}  // namespace accounts
