// Files written whole or not at all: an output goes to a temporary file
// first and takes the target's place only once every byte of it, its flush
// to the disk and its close have succeeded. Until then, and after any
// failure, a file already at the target stays exactly as it was.
#pragma once

#include <string>
#include <string_view>

#include "store/status.h"

namespace store {

// A temporary file to be written, by this program or by a writer that
// takes a file name (a PDF writer), and put in place by Commit().
//
// Where it goes:
// - a target that is missing or a regular file: the temporary file is made
//   beside it (so that the rename stays on one file system) and renamed over
//   it; an existing file keeps its permission bits, a new one gets
//   `newFileMode` (0666 unless the caller keeps it private) less the umask. A symbolic link is followed, so the file it names is replaced
//   and the link stays.
// - a target that exists but is no regular file (a device, a FIFO), or an
//   open descriptor (standard output): the temporary file is made in
//   $TMPDIR (else /tmp) and its bytes are copied into the target at
//   Commit(), every write checked, so that /dev/full is a failure.
// The temporary file is removed when the object goes, unless committed.
class PendingFile {
 public:
  explicit PendingFile(std::string target, unsigned newFileMode = 0666);
  // Copies into `fd` at Commit(); `name` names it in a failure.
  PendingFile(int fd, std::string name);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // The temporary file to write; empty when it could not be made, and then
  // Made() says why.
  const std::string& Path() const { return temp_; }
  const Status& Made() const { return made_; }

  // Writes `bytes` as the temporary file's content (for a caller that has
  // the bytes at hand rather than a writer of its own).
  Status Write(std::string_view bytes);

  // Flushes the temporary file to the disk and puts it in place. On a
  // failure the target is as it was (a device or a descriptor may hold part
  // of the bytes: they cannot be taken back) and the reason names the target.
  Status Commit();

 private:
  void MakeTemp(const std::string& folder);
  std::string target_;  // the path to replace, or what names `fd_`
  int fd_ = -1;         // a descriptor to copy into, or -1
  bool copyInto_ = false;
  unsigned newFileMode_ = 0666;
  std::string temp_;
  Status made_;
  bool committed_ = false;
};

// Writes `bytes` to `path` through a PendingFile: Write, then Commit.
Status WriteWholeFile(const std::string& path, std::string_view bytes, unsigned newFileMode = 0666);

// Writes all of `bytes` to `fd`, again after an interrupted or partial
// write; the error number of the write that failed, or 0.
int WriteAll(int fd, std::string_view bytes);

}  // namespace store
