#include "text/quotes.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace text {
namespace {

bool ReadLocale() {
  // A locale object of its own: the program's locale stays "C", so that
  // numbers keep their decimal point whatever the user's language.
  const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return false;
  const char* codeset = ::nl_langinfo_l(CODESET, user);
  const bool utf8 = codeset && (::strcasecmp(codeset, "UTF-8") == 0 || ::strcasecmp(codeset, "UTF8") == 0);
  ::freelocale(user);
  return utf8;
}

}  // namespace

bool LocaleIsUtf8() {
  static const bool utf8 = ReadLocale();
  return utf8;
}

std::string Quoted(std::string_view name) {
  return LocaleIsUtf8() ? "\xE2\x80\x98" + std::string(name) + "\xE2\x80\x99" : "'" + std::string(name) + "'";
}

std::string DoubleQuoted(std::string_view name) {
  return LocaleIsUtf8() ? "\xE2\x80\x9C" + std::string(name) + "\xE2\x80\x9D" : "\"" + std::string(name) + "\"";
}

}  // namespace text
