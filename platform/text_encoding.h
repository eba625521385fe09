#pragma once
// The program's Windows-1252 texts as UTF-8, for the terminal and for
// files meant for other programs.
#include <string>
#include <string_view>

namespace platform {

std::string AnsiToUtf8(std::string_view ansi);

}  // namespace platform
