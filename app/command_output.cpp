#include "app/command_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command_support.h"

namespace app {
namespace {

// The reason of the first write to standard output that failed; 0 while
// none has. The C library keeps only that one failed, not why.
int g_standardOutputError = 0;

void NoteStandardOutput(bool written) {
  if (!written && g_standardOutputError == 0) g_standardOutputError = errno ? errno : EIO;
}

bool Failed(const store::Status& status) {
  if (status.IsOk()) return false;
  Complain("the file " + status.file + " could not be written: " + status.reason + ".");
  return true;
}

}  // namespace

void WriteStandardOutput(std::string_view bytes) {
  errno = 0;
  NoteStandardOutput(std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && !std::ferror(stdout));
}

bool WriteOutputFile(const std::string& file, std::string_view bytes) {
  if (file == kStandardOutputName) {
    WriteStandardOutput(bytes);
    return true;  // checked at the close of standard output
  }
  return !Failed(store::WriteWholeFile(file, bytes));
}

std::unique_ptr<store::PendingFile> PendingOutput(const std::string& file) {
  if (file == kStandardOutputName) return std::make_unique<store::PendingFile>(STDOUT_FILENO, "standard output");
  return std::make_unique<store::PendingFile>(file);
}

bool CommitOutput(store::PendingFile& output) {
  errno = 0;
  NoteStandardOutput(std::fflush(stdout) == 0);
  if (g_standardOutputError != 0) return false;  // told at the close
  const store::Status status = output.Commit();
  if (status.IsOk()) return true;
  if (status.file == "standard output") {
    Complain("standard output could not be written: " + status.reason + ".");
    return false;
  }
  return !Failed(status);
}

int FinishStandardOutput(int status) {
  errno = 0;
  NoteStandardOutput(std::fflush(stdout) == 0 && !std::ferror(stdout));
  if (g_standardOutputError == 0) return status;
  Complain(std::string("standard output could not be written: ") + std::strerror(g_standardOutputError) + ".");
  return 1;
}

}  // namespace app
