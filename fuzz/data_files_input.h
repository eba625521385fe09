// The four data files built from one fuzz input, in the scratch folder, as
// one set of books.
//
// The input is four parts, one a file, in the order clients, invoices,
// charges, standard charges. Each part is a 2-byte little-endian length and
// that many bytes (fewer when the input ends first); the length FFFF stands
// for a file that does not exist. Whatever follows the fourth part is left
// to the harness (`rest`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "store/books.h"

namespace fuzz {

inline constexpr std::uint16_t kAbsentFile = 0xFFFF;

// Writes the four files, names them in `books` and returns the bytes after
// the fourth part.
std::span<const std::uint8_t> WriteDataFiles(std::span<const std::uint8_t> input, store::Books& books);

}  // namespace fuzz
