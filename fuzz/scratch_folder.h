// A private temporary folder for one fuzzing process: made on first use
// under $TMPDIR (or /tmp), removed with everything in it when the process
// exits, so that no input ever lands beside the repository.
#pragma once

#include <string>

namespace fuzz {

// The folder's path, without a trailing slash.
const std::string& ScratchFolder();

// Replaces the file `name` in the scratch folder with `bytes`; returns its
// path. Aborts when the file cannot be written: a harness that silently
// checks nothing would pass every input.
std::string WriteScratchFile(const std::string& name, const void* bytes, std::size_t size);

// Removes the file `name` from the scratch folder, if it is there.
void RemoveScratchFile(const std::string& name);

}  // namespace fuzz
