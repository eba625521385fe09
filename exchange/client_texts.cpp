/*
 * Helpers for the texts of a client: blank tests, line breaks, joined parts and the e-mail lines
 * inside Notes. The blank tests rest on TrimmedView, which knows spaces and tabs but no line
 * breaks. NotesWithEmail writes a line that EmailsOfNotes finds again, and asks it first whether
 * the address is already there. Nothing is kept between calls.
 */
#include "exchange/client_texts.h"

#include <algorithm>

namespace exchange {

void ImportedClient::Clear() {
  for (std::string& text : texts) text.clear();
  place.clear();
  companyParts.clear();
  notImported.clear();
  problems.clear();
  empty = false;
}

std::size_t FindLineBreak(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (text[i] == '\r' || text[i] == '\n') return i;
  return std::string_view::npos;
}

std::string_view TrimmedView(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string TrimmedText(std::string_view text) { return std::string(TrimmedView(text)); }

bool IsBlank(std::string_view text) { return TrimmedView(text).empty(); }

bool IsEmpty(const ClientTexts& texts) {
  for (const std::string& t : texts)
    if (!IsBlank(t)) return false;
  return true;
}

std::string JoinedParts(const std::vector<std::string>& parts, std::string_view between) {
  std::string joined;
  // An empty part adds no separator either: "a", "" and "b" with ", " between give "a, b".
  for (const std::string& p : parts)
    if (!p.empty()) joined += (joined.empty() ? "" : std::string(between)) + p;
  return joined;
}

namespace {
// Both written and searched for, letter case included: with another prefix, addresses in Notes
// already stored would no longer be found.
constexpr std::string_view kEmailLine = "E-mail: ";
}

std::vector<std::string> EmailsOfNotes(std::string_view notes) {
  std::vector<std::string> emails;
  for (std::size_t at = 0; at <= notes.size();) {
    const std::size_t end = std::min(FindLineBreak(notes, at), notes.size());
    std::string_view line = notes.substr(at, end - at);
    if (line.starts_with(kEmailLine)) {
      line.remove_prefix(kEmailLine.size());
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      if (!line.empty()) emails.emplace_back(line);
    }
    at = end + 1;
    // CR LF is one break: without this step its LF would count as one more, empty line.
    if (at < notes.size() && notes[at - 1] == '\r' && notes[at] == '\n') ++at;
  }
  return emails;
}

std::string NotesWithEmail(const std::string& notes, const std::string& email) {
  if (email.empty()) return notes;
  for (const std::string& known : EmailsOfNotes(notes))
    if (known == email) return notes;
  return std::string(kEmailLine) + email + (notes.empty() ? "" : "\n" + notes);
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // CR LF, and CRs before an LF (an old phone's CR CR LF), are one break.
      std::size_t j = i;
      while (j < text.size() && text[j] == '\r') ++j;
      if (j < text.size() && text[j] == '\n') {
        i = j;
        out += "\r\n";
      } else {
        // CRs with no LF after them are a break each: "a\r\rb" gets two. The loop ends on j, and
        // the step back lets the outer ++i land there, on the b.
        for (; i < j; ++i) out += "\r\n";
        --i;
      }
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace exchange
