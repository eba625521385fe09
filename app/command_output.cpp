/*
 * Writes what a command produces, to a file or to standard output, and remembers the first failure
 * on standard output until the end. A named file is checked before it is opened for writing, and a
 * refusal is told there and then. Failures on standard output are mostly just noted in one shared
 * variable, which CommitOutput consults and FinishStandardOutput, called last, reports.
 */
#include "app/command_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/command_support.h"
#include "services/output_guard.h"

namespace app {
namespace {

// The reason of the first write to standard output that failed; 0 while
// none has. The C library keeps only that one failed, not why.
int g_standardOutputError = 0;

// Callers set errno to 0 before the write, so a stale reason is not taken for this one; EIO stands
// in when the system gave none.
void NoteStandardOutput(bool written) {
  if (!written && g_standardOutputError == 0) g_standardOutputError = errno ? errno : EIO;
}

bool Failed(const store::Status& status) {
  if (status.IsOk()) return false;
  Complain("the file " + status.file + " could not be written: " + status.reason + ".");
  return true;
}

// The check of an output file; a refusal is said.
services::OutputCheck Checked(const CommandBooks& opened, const std::string& file) {
  services::OutputCheck check = services::CheckOutput(file, opened.books, opened.home);
  if (!check.refusal.empty()) Complain(check.refusal);
  return check;
}

}  // namespace

void WriteStandardOutput(std::string_view bytes) {
  errno = 0;
  NoteStandardOutput(std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && !std::ferror(stdout));
}

bool MayWriteOutput(const CommandBooks& opened, const std::string& file) {
  return file == kStandardOutputName || Checked(opened, file).refusal.empty();
}

bool WriteOutputFile(const CommandBooks& opened, const std::string& file, std::string_view bytes) {
  // True here means handed over, not written: the loss shows in FinishStandardOutput.
  if (file == kStandardOutputName) {
    WriteStandardOutput(bytes);
    return true;  // checked at the close of standard output
  }
  const services::OutputCheck check = Checked(opened, file);
  return check.refusal.empty() && !Failed(store::WriteWholeFile(file, bytes, check.newFileMode));
}

std::unique_ptr<store::PendingFile> PendingOutput(const CommandBooks& opened, const std::string& file) {
  if (file == kStandardOutputName) return std::make_unique<store::PendingFile>(STDOUT_FILENO, "standard output");
  const services::OutputCheck check = Checked(opened, file);
  if (!check.refusal.empty()) return nullptr;
  return std::make_unique<store::PendingFile>(file, check.newFileMode);
}

bool CommitOutput(store::PendingFile& output) {
  errno = 0;
  NoteStandardOutput(std::fflush(stdout) == 0);
  // Earlier lines were lost, so the copy is not added after the gap.
  if (g_standardOutputError != 0) return false;  // told at the close
  const store::Status status = output.Commit();
  if (status.IsOk()) return true;
  // Must match the name PendingOutput gives the file; otherwise the message would speak of "the
  // file standard output".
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
