#pragma once
// Reading UTF-8 one character at a time, strictly: no overlong forms, no
// surrogates, nothing past U+10FFFF, no broken sequence.
#include <cstddef>
#include <string_view>

namespace text {

// The code point of the UTF-8 sequence at `at`, moving `at` past it; -1
// (and `at` left where it was) when no valid sequence starts there.
long NextCodePoint(std::string_view utf8, std::size_t& at);

// Whether the whole text is valid UTF-8.
bool IsUtf8(std::string_view text);

}  // namespace text
