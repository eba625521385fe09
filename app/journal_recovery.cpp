/*
 * Works out where the journal of a set of books lies and puts the result of a roll-back into
 * words. Callers pass the path from JournalFileOf to the other two functions, and learn from
 * `stays` whether a journal is still in the way.
 */
#include "app/journal_recovery.h"

#include <filesystem>

#include "store/journal.h"

namespace app {

std::string JournalFileOf(const std::string& clientFile) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // weakly_canonical also accepts a file that does not exist yet. If it fails, the path is made
  // absolute and its dots are resolved as text, without following links.
  fs::path file = fs::weakly_canonical(fs::absolute(clientFile, ec), ec);
  if (ec) file = fs::absolute(clientFile, ec).lexically_normal();
  return file.string() + ".journal";
}

JournalNote RollBackLeftChange(const std::string& journalFile) {
  const store::JournalRecovery recovery = store::RollBackJournal(journalFile);
  // Tested before `found`, because a roll-back that failed leaves the journal in place whatever
  // was found.
  if (!recovery.status.IsOk())
    return {"the journal " + journalFile + " of a change that did not finish cannot be rolled back (" +
                recovery.status.file + ": " + recovery.status.reason +
                "), so the data files may be half changed; no change is written to them until it is.",
            true};
  switch (recovery.found) {
    case store::JournalRecovery::Found::Nothing:
      return {};
    case store::JournalRecovery::Found::Unfinished:
      return {"a change to the data files that did not finish was rolled back from its journal " + journalFile +
                  ": they are as they were before it began.",
              false};
    case store::JournalRecovery::Found::Torn:
      return {"the journal " + journalFile +
                  " of a change that had not begun to write was set aside; the data files were not touched.",
              false};
  }
  return {};
}

JournalNote JournalInUse(const std::string& journalFile) {
  return {"the journal " + journalFile + " belongs to a change that another copy of Quorvane is writing now.", true};
}

}  // namespace app
