// Reads a file of the source tree whole, for the resource checks.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorvane_test {

inline std::string SourcePath(const std::string& relative) {
  return std::string(QUORVANE_SOURCE_DIR) + "/" + relative;
}

// The file's bytes, or an empty vector when it cannot be read.
inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

}  // namespace quorvane_test
