#pragma once
// Before a client is left out for a field too long for the client file, what
// means the same is stored in the room there is: a US state's or a Canadian
// province's full name as its two-letter code, a phone number without its
// blanks and brackets (then without its other separators), its extension
// as "x102", the first part of a company alone when its parts joined are
// too long. The digits of a phone never change, and nothing is ever cut.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/client_texts.h"

namespace exchange {

// Changes the client's texts where such a rule makes a field fit; each change
// as "State: “New York” as “NY”".
std::vector<std::string> FitClient(ImportedClient& client);

// The two-letter code of a US state or Canadian province named in full (in
// any case), or empty.
std::string_view RegionCode(std::string_view name);

// The phone number with an extension (";ext=102", "ext. 102", "x 102") as
// "x102", and, when `most` characters are not enough, without blanks and
// brackets, then without its other separators (- . /); as it was when none
// of that makes it fit. The digits and their order never change.
std::string FittedPhone(const std::string& number, std::size_t most);

}  // namespace exchange
