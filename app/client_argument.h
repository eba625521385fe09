#pragma once
// The client a command names: its number as the client editor shows it
// (its place in the client file, from 1), or a name or a company that
// matches one client whole, in any case; failing that, the one client
// whose name or company holds the words.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/books.h"

namespace app {

struct ClientChoice {
  std::int16_t clientNumber = -1;  // -1 when none was chosen
  std::string problem;             // why not, in UTF-8, naming the clients that match
};

// `argument` is UTF-8, as a command's arguments arrive.
ClientChoice ChooseClient(const store::Books& books, std::string_view argument);

}  // namespace app
