// The rollback journal: what makes a change to the data files all or nothing.
//
// A change (store/change_set.h) first writes into the journal the bytes it
// is about to overwrite and the length of every file it writes, and flushes
// the journal to the disk; only then does it write the data files, flushing
// each; only once all are flushed is the journal spent: its mark is
// overwritten with zeros. A journal found with its mark when the books are
// opened therefore belongs to a change that did not finish (a kill, a power
// cut, an error whose undo failed too): writing its old bytes back and
// cutting each file to its old length leaves every file byte for byte as it
// was before that change began. A journal whose checksum does not match was
// cut short while it was being written, before any data file was touched:
// it means nothing, and is spent.
//
// The file stays between changes, spent, and the next change writes over
// it. Made anew and removed for every change, its flush would carry the
// making of a file and cost, on ext4, seven times the flush of a record;
// written over, its blocks are there and its flush is of data alone, about
// what the record's own flush costs.
//
// Only bytes that the change really alters are kept: the records a write
// carries between two changed ones (store/record_picks.h) hold the same
// bytes before and after, and a deleted record changes in its mark alone.
//
// The format. Every number is unsigned and little-endian (store/coding.h).
//
//   Header, 28 bytes:
//   | Offset | Size | Meaning                                                |
//   |--------|------|--------------------------------------------------------|
//   | 0      | 8    | "QVJRNL\r\n", the mark of a journal                    |
//   | 8      | 4    | format version: 1                                      |
//   | 12     | 4    | F, the number of files                                 |
//   | 16     | 4    | R, the number of regions                               |
//   | 20     | 8    | L, the journal's length in bytes; the file may go on   |
//   |        |      | past it with what a longer journal left there          |
//
//   Then F files, one after another; a region names its file by its place
//   here, from 0:
//   | Offset | Size | Meaning                                                |
//   |--------|------|--------------------------------------------------------|
//   | 0      | 8    | the file's length before the change                   |
//   | 8      | 2    | n, the length of its path                              |
//   | 10     | n    | its path, links followed: relative to the journal's    |
//   |        |      | folder when the file lies in it or below it (so that   |
//   |        |      | another computer that reaches the folder by another    |
//   |        |      | path finds the files), else absolute                   |
//
//   Then R regions, one after another:
//   | Offset | Size | Meaning                                                |
//   |--------|------|--------------------------------------------------------|
//   | 0      | 4    | the file's number, 0 to F - 1                          |
//   | 4      | 8    | the region's offset in the file                        |
//   | 12     | 4    | n, its length; offset + n is at most the old length    |
//   | 16     | n    | the bytes the region held before the change            |
//
//   Then, as its last 4 bytes (at L - 4):
//   | L - 4  | 4    | CRC-32 (store/checksum.h) of bytes 0 to L - 5          |
//
// A spent journal has zeros where the mark was. Rolling back writes each
// region's bytes back, cuts each file to its old length, flushes each file,
// then spends the journal; a stop in the middle leaves the journal, and
// doing it again gives the same files.
//
// The journal lives beside the client file and is written only while the
// data files' locks are held (app/data_file_locks.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "store/status.h"

namespace store {

inline constexpr std::size_t kJournalHeaderBytes = 28;
inline constexpr std::size_t kJournalFileBytes = 10;    // before the path
inline constexpr std::size_t kJournalRegionBytes = 16;  // before the old bytes
inline constexpr std::uint32_t kJournalVersion = 1;

struct JournalFile {
  std::string path;
  std::uint64_t oldLength = 0;
};

struct JournalRegion {
  std::uint32_t file = 0;  // into JournalContents::files
  std::uint64_t offset = 0;
  std::size_t at = 0;  // where its old bytes start in JournalContents::oldBytes
  std::uint32_t length = 0;
};

// What a change is about to alter: the files it writes and, of each, the
// bytes it overwrites.
struct JournalContents {
  std::vector<JournalFile> files;
  std::vector<JournalRegion> regions;
  std::vector<std::uint8_t> oldBytes;

  // Keeps, as regions of `file` from `offset` on, the bytes of `old` that
  // differ from `now` (of the same length); differences less than a
  // region's header apart share a region.
  void AddChanges(std::uint32_t file, std::uint64_t offset, std::span<const std::uint8_t> old,
                  std::span<const std::uint8_t> now);
};

// The journal's bytes; each path is written as the format says, relative to
// the folder of `journalFile` when it lies there.
std::vector<std::uint8_t> EncodeJournal(const JournalContents& contents, const std::string& journalFile);

enum class JournalDecoding {
  Whole,    // a journal whose change is to be rolled back
  Torn,     // cut short while it was written: nothing was changed yet
  Foreign,  // a whole file that is no journal of this version: left alone
};

// Reads a journal's bytes; the relative paths become paths beside `journalFile`.
JournalDecoding DecodeJournal(std::span<const std::uint8_t> bytes, const std::string& journalFile,
                              JournalContents& contents);

// Writes the old bytes back and gives each file its old length, each file
// flushed. Goes on past a file that fails, so that as much as can be is
// restored; returns the first failure.
Status RestoreFiles(const JournalContents& contents);

// Writes the journal at `journalFile` (over a spent one, or a new file with
// the permission bits `mode`) and flushes it; a failure leaves no journal
// pending and no data file touched. A journal pending there is refused: an
// earlier change did not finish, and it is undone first (RollBackJournal).
Status BeginJournal(const std::string& journalFile, const JournalContents& contents, unsigned mode);

// Spends the journal: the change is on the disk.
Status EndJournal(const std::string& journalFile);

struct JournalRecovery {
  enum class Found {
    Nothing,     // no journal
    Unfinished,  // the journal of a change that did not finish: undone
    Torn,        // a journal cut short, spent: nothing had been changed
  };
  Found found = Found::Nothing;
  // Not Ok: why what was found stays where it is; the data files may then
  // be half changed.
  Status status;
  std::vector<std::string> files;  // the files a roll-back wrote
};

// Undoes the change of a journal pending at `journalFile` and spends it.
// The caller holds the locks of the data files.
JournalRecovery RollBackJournal(const std::string& journalFile);

// Whether a journal is pending at `journalFile`: a file with the mark, or
// anything there that is no regular file (a link, a folder).
bool JournalPending(const std::string& journalFile);

}  // namespace store
