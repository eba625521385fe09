#pragma once
// Quotation marks around a name in a message, as GNU programs give them:
// ‘name’ and “name” where the locale's character set is UTF-8, 'name' and
// "name" elsewhere (the C locale, a Latin-1 terminal), so that a message
// never shows bytes the terminal cannot draw.
#include <string>
#include <string_view>

namespace text {

// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) has UTF-8 for its
// character set; read once, without changing the program's own locale.
bool LocaleIsUtf8();

std::string Quoted(std::string_view name);        // ‘name’ or 'name'
std::string DoubleQuoted(std::string_view name);  // “name” or "name"

}  // namespace text
