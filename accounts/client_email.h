#pragma once
// A client's e-mail address: the first "E-mail:" line of its Notes, as the
// client import keeps the first address of a card or a row.
#include <string>
#include <string_view>

namespace accounts {

// The address on the first line of `notes` (Windows-1252, lines ended by
// CR LF, up to its NUL) that begins "E-mail:" (in any case), in UTF-8;
// empty when there is none, or the first one is no address.
std::string EmailOfNotes(std::string_view notes);

// Whether `address` (UTF-8) is one address as a mail program takes it:
// something, one '@', a domain, and no blank, quote, comma, semicolon or
// angle bracket.
bool IsMailAddress(std::string_view address);

}  // namespace accounts
