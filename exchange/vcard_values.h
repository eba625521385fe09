#pragma once
// The values of vCard properties: escapes undone on reading and made on
// writing, structured values parted into their components, lines folded,
// and texts in a 2.1 CHARSET made UTF-8.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// A text value with its escapes undone: \\ \, \; and, from 3.0 on, \n or \N
// for a line break (as LF).
std::string VcardText(std::string_view value, std::string_view version);

// The components of a structured value (N, ADR, ORG), parted at the
// semicolons that are not escaped, each as VcardText.
std::vector<std::string> VcardComponents(std::string_view value, std::string_view version);

// The values of one component of a structured value (an ADR's street may
// list several lines), parted at the commas that are not escaped, each as
// VcardText.
std::vector<std::string> VcardListValues(std::string_view component, std::string_view version);

// The components of a structured value as written, parted at the
// semicolons that are not escaped; escapes kept.
std::vector<std::string_view> VcardRawComponents(std::string_view value);

// A text as a value of 4.0: \ , ; escaped and each line break (CR LF, LF or
// CR) as \n.
std::string VcardEscaped(std::string_view text);

// A content line and its CR LF, folded so that no line is longer than 75
// octets (without the CR LF); a UTF-8 character is never cut.
std::string VcardFolded(std::string_view line);

// `bytes` in `charset` as UTF-8; nothing when the charset is unknown or the
// bytes are no text in it.
std::optional<std::string> ToUtf8(std::string_view bytes, const std::string& charset);

}  // namespace exchange
