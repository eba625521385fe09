/*
 * Sends a command's result to a named file or to standard output, and reports what could not be
 * written. Bytes already in memory go through WriteOutputFile; a writer that needs a file name
 * gets a PendingOutput, which CommitOutput then puts in place. Errors on buffered standard output
 * are left to FinishStandardOutput, which has to run last.
 */
#include "app/command_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command_support.h"

namespace app {
namespace {

bool Failed(const store::Status& status) {
  if (status.IsOk()) return false;
  Complain("the file " + status.file + " could not be written: " + status.reason + ".");
  return true;
}

}  // namespace

bool WriteOutputFile(const std::string& file, std::string_view bytes) {
  if (file == kStandardOutputName) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return true;  // checked at the close of standard output
  }
  return !Failed(store::WriteWholeFile(file, bytes));
}

std::unique_ptr<store::PendingFile> PendingOutput(const std::string& file) {
  if (file == kStandardOutputName) return std::make_unique<store::PendingFile>(STDOUT_FILENO, "standard output");
  return std::make_unique<store::PendingFile>(file);
}

bool CommitOutput(store::PendingFile& output) {
  // Buffered lines go out first, since the commit writes to the descriptor itself and would
  // otherwise overtake them.
  if (std::fflush(stdout) != 0) return false;  // told at the close
  const store::Status status = output.Commit();
  if (status.IsOk()) return true;
  // This is the label that PendingOutput gave the file, so the two texts have to stay the same.
  if (status.file == "standard output") {
    // A closed pipe is not complained about, but the result is still false, as the copy did not
    // get through.
    if (status.reason != std::strerror(EPIPE)) Complain("standard output could not be written: " + status.reason + ".");
    return false;
  }
  return !Failed(status);
}

int FinishStandardOutput(int status) {
  // Cleared so that an old error is not taken for this flush's. If an earlier write failed and
  // this flush succeeds, ferror is set while errno may still be 0, and the message says "a write
  // failed".
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (flushed || errno == EPIPE) return status;
  Complain(std::string("standard output could not be written: ") + (errno ? std::strerror(errno) : "a write failed") + ".");
  return 1;
}

}  // namespace app
