// Whether two paths name one file, however they name it.
#pragma once

#include <string>

namespace store {

// True when `a` and `b` are one file: by device and inode when both exist
// (so that a symbolic or hard link to it counts), or by their paths made
// absolute, with the links of the folders on the way followed and the dots
// taken out (so that a file not made yet counts too).
bool SameFile(const std::string& a, const std::string& b);

// The path made absolute against the working folder, links of the existing
// part followed, dots taken out.
std::string ResolvedPath(const std::string& path);

}  // namespace store
