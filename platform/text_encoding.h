#pragma once
// The program's Windows-1252 texts as UTF-8, for the terminal and for
// files meant for other programs.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 text (a command's argument) in Windows-1252; nothing when it holds a
// character that Windows-1252 has no byte for, or is no valid UTF-8.
std::optional<std::string> Utf8ToAnsi(std::string_view utf8);

}  // namespace platform
