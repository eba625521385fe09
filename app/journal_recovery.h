#pragma once
// The books' journal, where every run finds it, and the roll-back of one
// that a change left behind, which the window and every command do before
// they read the data files.
#include <string>

namespace app {

// The journal of the books whose client file is `clientFile`: beside that
// file, links followed, its name with ".journal" added ("clients.db.journal").
// Beside the data files rather than in the data home, so that every copy of
// the program whose settings name these files finds it, from whatever data
// home and on whatever computer shares the folder; beside the client file,
// which every set of books has, so that two sets of books in one folder have
// a journal each.
std::string JournalFileOf(const std::string& clientFile);

// What a run found at the journal and did, to be told; `stays` when a journal
// is still there after it (the data files may be half changed).
struct JournalNote {
  std::string text;  // empty: there was no journal
  bool stays = false;
};

// Rolls back the journal at `journalFile`, if there is one; the caller holds
// the data files' locks. The text is one sentence, lower-case first, as a
// command's line on standard error has it.
JournalNote RollBackLeftChange(const std::string& journalFile);

// What a run says of a journal that it leaves alone because another copy of
// the program holds the data files, and so is writing it now.
JournalNote JournalInUse(const std::string& journalFile);

}  // namespace app
