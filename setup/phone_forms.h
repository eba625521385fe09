#pragma once
// The ways of dialing a telephone number as a client's record holds it:
// cleaned to digits and single dashes, then with the leading long-distance
// 1 taken off, then without the area code.
#include <string>
#include <string_view>

namespace setup {

// Every character that is not a digit becomes '-', and of two dashes in a
// row the second is dropped: "(312) 555-1212" is "-312-555-1212".
std::string CleanPhoneNumber(std::string_view phone);

// The cleaned number from its first digit, without a leading "1" and the
// dash after it: "1-800-555-1212" is "800-555-1212".
std::string LongDistanceForm(std::string_view cleaned);

// The long-distance form without its area code (three characters after the
// leading non-digits, then any non-digits); a form of at most nine
// characters has none and stays as it is.
std::string LocalForm(std::string_view longDistance);

}  // namespace setup
