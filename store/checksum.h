// CRC-32 as zlib, PNG and Ethernet compute it (polynomial 0x04C11DB7,
// reflected, starting from and ending with all ones): what tells a whole
// journal from one that a stop cut short.
#pragma once

#include <cstdint>
#include <span>

namespace store {

// The CRC-32 of `bytes`; Crc32 of "123456789" is 0xCBF43926.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace store
