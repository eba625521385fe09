#pragma once
// What a command writes: files whole or not there, and standard output
// checked at its close. "-" as a file name means standard output.
#include <memory>
#include <string>
#include <string_view>

#include "app/command_support.h"
#include "store/whole_file.h"

namespace app {

inline constexpr std::string_view kStandardOutputName = "-";

// Writes to standard output; a write that fails keeps its reason for
// FinishStandardOutput. Every line a command gives goes through here.
void WriteStandardOutput(std::string_view bytes);

// Whether a command may write `file`: false, after saying why, when it is
// one of the books' own files (services::CheckOutput). Standard output
// always may.
bool MayWriteOutput(const CommandBooks& opened, const std::string& file);

// Writes `bytes` to `file` whole or not at all (store::PendingFile), or to
// standard output for "-"; false after saying why on standard error, and
// then nothing was written. A new file in the data home is the owner's alone.
bool WriteOutputFile(const CommandBooks& opened, const std::string& file, std::string_view bytes);

// A file for a writer that writes by name (a PDF writer): beside `file`, or
// copied to standard output for "-". Standard output is flushed before the
// copy, so lines said before it come first. None, after saying why, when
// the command may not write `file`.
std::unique_ptr<store::PendingFile> PendingOutput(const CommandBooks& opened, const std::string& file);

// Puts a pending output in place; false after saying why.
bool CommitOutput(store::PendingFile& output);

// Flushes standard output and returns `status`, or 1 after saying why, with
// the system's reason, when anything written to it was lost (a full disk,
// /dev/full, or a reader that went away while SIGPIPE is ignored; where it
// is not, the signal ends the program as it ends every filter).
int FinishStandardOutput(int status);

}  // namespace app
