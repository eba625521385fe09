#pragma once
// Windows-1252: the characters of bytes 0x80 to 0x9F (the rest of the code
// page is Latin-1), for the code that turns text into the program's bytes.
// Plain C++: the settings reader, which builds without Qt, uses it too.
#include <array>
#include <cstddef>

namespace platform {

// Bytes 0x80 to 0x9F; the five unassigned ones map to the C1 control of the
// same value, so that every byte survives a round trip.
inline constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a character, or -1 when Windows-1252 has none for it.
constexpr int Windows1252Byte(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i)
    if (kWindows1252High[static_cast<std::size_t>(i)] == u) return 0x80 + i;
  return -1;
}

}  // namespace platform
