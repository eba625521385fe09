// The settings-file reader and writer over an arbitrary file. The input's
// first line names a section, its second a key; the rest is the file. The
// program's own settings and the named key are read; then, when the names
// are plain words, a value is written under them, after which it reads back
// as written and every other setting reads as before.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"
#include "scratch_folder.h"

namespace {

// The keys of the program's settings file, all in one section.
constexpr std::string_view kSection = "Quorvane";
constexpr std::string_view kKeys[] = {
    "ClientFile",   "ChargeFile",   "InvoiceFile", "StandardChargesFile", "CompanyLine1",
    "CompanyLine2", "CompanyLine3", "CompanyLine4", "CompanyLine5",       "NoteLine",
    "ModemPort",    "DialingPrefix", "IndentMultiLines", "PrePrintedEnvelopes", "UsingLetterhead",
};
constexpr std::string_view kWritten = "written value";

std::string_view NextLine(std::string_view& text) {
  const std::size_t nl = text.find('\n');
  const std::string_view line = text.substr(0, nl);
  text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
  return line;
}

bool PlainWord(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::vector<std::string> Settings(const std::string& file) {
  std::vector<std::string> values;
  for (std::string_view key : kKeys) {
    values.push_back(platform::GetPrivateProfileString(kSection, key, "(none)", 145, file));
    values.push_back(std::to_string(platform::GetPrivateProfileInt(kSection, key, -7, file)));
  }
  return values;
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string section(NextLine(input));
  const std::string key(NextLine(input));
  const std::string file = fuzz::WriteScratchFile("quorvan.ini", input.data(), input.size());

  const std::vector<std::string> before = Settings(file);
  for (std::size_t buffer : {std::size_t{0}, std::size_t{1}, std::size_t{80}})
    if (platform::GetPrivateProfileString(section, key, "default", buffer, file).size() + 1 > std::max<std::size_t>(buffer, 1))
      Fail("a value longer than its buffer");
  (void)platform::GetPrivateProfileInt(section, key, 0, file);

  if (!PlainWord(section) || !PlainWord(key)) return 0;
  if (!platform::WritePrivateProfileString(section, key, kWritten, file)) Fail("the write failed");
  if (platform::GetPrivateProfileString(section, key, "", 80, file) != kWritten)
    Fail("[" + section + "] " + key + " does not read back as written");
  const std::vector<std::string> after = Settings(file);
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i] && !(SameName(section, kSection) && SameName(key, kKeys[i / 2])))
      Fail(std::string(kKeys[i / 2]) + " changed from \"" + before[i] + "\" to \"" + after[i] + "\"");
  return 0;
}
