// Copies of the books in a folder of their own, made before a change that
// cannot be undone, and on the user's asking.
#pragma once

#include <string>
#include <vector>

#include "store/books.h"
#include "store/status.h"

namespace store {

// Makes a whole copy of the four data files of `books` and of
// `settingsFile` in a new folder `parent`/`name`-YYYYMMDD-HHMMSS (local time;
// "-2", "-3" ... added when that name is taken) and returns its path; empty,
// with the file that could not be copied and why in `status`, when it could
// not.
//
// Every data file must be there and be a regular file: one that is not
// there (a data file on a share not mounted, a dangling link), or that is
// a folder, a FIFO or a device, fails the backup, which never pretends to
// hold what it does not. The settings file is left out only when there is
// none at all (the defaults are in use). Two data files with one name both
// go in, the second as "NAME.2".
//
// The copies are made in a partial folder in `parent`, each flushed to the
// disk, and the folder is renamed to its dated name only when every copy is
// whole, so a dated folder is always a whole backup; a failure leaves
// nothing behind. Partial folders that a backup killed part way left in
// `parent` are removed first. `parent` itself is made when missing, but not
// its parents: a missing parent folder is a failure. The new folders get the
// permission bits of `modelFolder` (the data home), each copy those of its
// file.
std::string MakeBackup(const std::string& parent, const std::string& name, const Books& books,
                       const std::string& settingsFile, const std::string& modelFolder, Status& status);

// The partial folders in `parent` that no running backup is writing: left
// by a backup that was killed part way, for the next one to remove.
std::vector<std::string> LeftPartialBackups(const std::string& parent);

// "FILE: Reason." for a backup that failed.
std::string BackupProblem(const Status& status);

}  // namespace store
