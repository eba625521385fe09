// The eleven text fields of a client, in the order of the client file, each
// as the whole of its bytes (its width; a text takes at most width - 1).
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "store/records.h"

namespace store {

inline constexpr std::size_t kClientTextFields = 11;

inline std::array<std::span<char>, kClientTextFields> ClientFields(ClientRecord& c) {
  return {c.Name, c.Company, c.Address1, c.Address2, c.City, c.State, c.Zip, c.Phone1, c.Phone2, c.Fax, c.Notes};
}

inline std::array<std::span<const char>, kClientTextFields> ClientFields(const ClientRecord& c) {
  return {c.Name, c.Company, c.Address1, c.Address2, c.City, c.State, c.Zip, c.Phone1, c.Phone2, c.Fax, c.Notes};
}

}  // namespace store
