// Changes to one or more data files that belong together: a record deleted
// with everything that hangs on it, or a new record with the leftovers that
// must go before it.
//
// Apply makes the whole set all or nothing, through the books' journal
// (store/journal.h): it opens every file of the set for writing before it
// changes any, so that a file that cannot be opened leaves all of them as
// they were and is the one reported; it keeps the bytes that the set alters
// in the journal, flushed; it then writes the files in the order they joined
// the set, each flushed once, and removes the journal. A write or flush that
// fails stops there, and what was written is put back from the journal's
// bytes, so that every file is as it was. A kill at any moment leaves the
// journal, and whoever opens the books next rolls it back. TERM, INT and HUP
// wait until the set is written or undone (store/held_signals.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "store/books.h"
#include "store/records.h"
#include "store/status.h"

namespace store {

class RecordFile;
struct JournalContents;

class ChangeSet {
 public:
  // The record image to write at position in the file at path. The records of
  // one file all have one size. Records added at neighbouring positions one
  // after another go out in one write.
  template <class Record>
  void Add(const std::string& path, std::int32_t position, ConstRecordImage<Record> image) {
    AddRun(path, Record::kSize, position, image);
  }

  // Whole records to write from position on, one after another: one write,
  // joined with the run added just before when that ends at position.
  void AddRun(const std::string& path, std::size_t recordSize, std::int32_t position,
              std::span<const std::uint8_t> records);

  // Records made only as the set is applied, so that the set keeps no copy
  // of them (an import of many clients): make(i, image) fills the image of
  // the i-th record, which goes at positions[i]; the positions ascend. They
  // are written after the file's other records, neighbours in one write, and
  // made twice: once for the journal, once to be written.
  using MakeRecord = std::function<void(std::size_t i, std::span<std::uint8_t> image)>;
  void AddMade(const std::string& path, std::size_t recordSize, std::vector<std::int32_t> positions,
               MakeRecord make);

  Status Apply(const Books& books) const;

 private:
  struct Run {
    std::int32_t first = 0;
    std::size_t offset = 0;  // into FileChanges::images
    std::size_t bytes = 0;
  };
  struct Made {
    std::vector<std::int32_t> positions;
    MakeRecord make;
  };
  struct FileChanges {
    std::string path;
    std::size_t recordSize = 0;
    std::vector<Run> runs;
    std::vector<std::uint8_t> images;  // the runs' records, back to back
    std::vector<Made> made;
  };
  FileChanges& FileOf(const std::string& path, std::size_t recordSize);

  // What the set alters, into `journal`; `grows` when a run reaches past
  // the end of its file.
  Status PlanJournal(const std::vector<RecordFile>& opened, JournalContents& journal, bool& grows) const;

  std::vector<FileChanges> files_;
};

}  // namespace store
