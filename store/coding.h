// Little-endian encoding of the numbers in the data files (and in the
// journal, whose lengths and offsets are unsigned 32- and 64-bit numbers).
//
// Every number in a data file is little-endian: 16-bit signed integers in
// two's complement (-1 is FF FF, -2 is FE FF) and 32-bit IEEE 754 floats.
// These helpers read and write them at a byte address, through memcpy, never
// through a cast, so that they work at any alignment.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace store {

inline void EncodeUint16(std::uint8_t* dst, std::uint16_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(dst, &value, sizeof value);
  } else {
    dst[0] = static_cast<std::uint8_t>(value);
    dst[1] = static_cast<std::uint8_t>(value >> 8);
  }
}

inline std::uint16_t DecodeUint16(const std::uint8_t* src) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint16_t value;
    std::memcpy(&value, src, sizeof value);
    return value;
  } else {
    return static_cast<std::uint16_t>(src[0] | (src[1] << 8));
  }
}

inline void EncodeUint32(std::uint8_t* dst, std::uint32_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(dst, &value, sizeof value);
  } else {
    for (int i = 0; i < 4; ++i) dst[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

inline std::uint32_t DecodeUint32(const std::uint8_t* src) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t value;
    std::memcpy(&value, src, sizeof value);
    return value;
  } else {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{src[i]} << (8 * i);
    return value;
  }
}

inline void EncodeUint64(std::uint8_t* dst, std::uint64_t value) {
  EncodeUint32(dst, static_cast<std::uint32_t>(value));
  EncodeUint32(dst + 4, static_cast<std::uint32_t>(value >> 32));
}

inline std::uint64_t DecodeUint64(const std::uint8_t* src) {
  return std::uint64_t{DecodeUint32(src)} | std::uint64_t{DecodeUint32(src + 4)} << 32;
}

inline void EncodeInt16(std::uint8_t* dst, std::int16_t value) {
  EncodeUint16(dst, static_cast<std::uint16_t>(value));
}

inline std::int16_t DecodeInt16(const std::uint8_t* src) {
  return static_cast<std::int16_t>(DecodeUint16(src));
}

inline void EncodeFloat(std::uint8_t* dst, float value) {
  EncodeUint32(dst, std::bit_cast<std::uint32_t>(value));
}

inline float DecodeFloat(const std::uint8_t* src) {
  return std::bit_cast<float>(DecodeUint32(src));
}

}  // namespace store
