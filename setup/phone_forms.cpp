/*
 * Derives the forms of a number in a chain: LongDistanceForm expects the output of
 * CleanPhoneNumber, and LocalForm that of LongDistanceForm. An empty text passes through all three
 * as empty.
 */
#include "setup/phone_forms.h"

#include <algorithm>
#include <cctype>

namespace setup {
namespace {

// The cast matters: std::isdigit is undefined for negative values, which a plain char beyond ASCII
// can have.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string_view SkipNonDigits(std::string_view s) {
  while (!s.empty() && !IsDigit(s.front())) s.remove_prefix(1);
  return s;
}

}  // namespace

std::string CleanPhoneNumber(std::string_view phone) {
  std::string dashed(phone);
  std::replace_if(dashed.begin(), dashed.end(), [](char c) { return !IsDigit(c); }, '-');
  std::string cleaned;
  for (std::size_t i = 0; i < dashed.size(); ++i) {
    cleaned += dashed[i];
    // Skips only one dash after the one just copied, so a run of three leaves two.
    if (dashed[i] == '-' && i + 1 < dashed.size() && dashed[i + 1] == '-') ++i;
  }
  return cleaned;
}

std::string LongDistanceForm(std::string_view cleaned) {
  std::string_view s = SkipNonDigits(cleaned);
  if (!s.empty() && s.front() == '1') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  }
  return std::string(s);
}

std::string LocalForm(std::string_view longDistance) {
  constexpr std::size_t kLongestLocalForm = 9;
  constexpr std::size_t kAreaCode = 3;
  // "555-1212" has 8 characters and stays; "800-555-1212" has 12 and becomes "555-1212".
  if (longDistance.size() <= kLongestLocalForm) return std::string(longDistance);
  std::string_view s = SkipNonDigits(longDistance);
  // The limit keeps remove_prefix within the text, as removing more than it holds is undefined.
  s.remove_prefix(std::min(kAreaCode, s.size()));
  return std::string(SkipNonDigits(s));
}

}  // namespace setup
