#include "store/change_set.h"

#include <algorithm>
#include <cerrno>

#include "store/held_signals.h"
#include "store/invariant.h"
#include "store/journal.h"
#include "store/record_file.h"

namespace store {

void ChangeSet::AddRun(const std::string& path, std::size_t recordSize, std::int32_t position,
                       std::span<const std::uint8_t> records) {
  // Whole records at addressable positions, so that every write leaves the
  // file a whole number of records.
  STORE_INVARIANT(recordSize > 0 && records.size() % recordSize == 0);
  STORE_INVARIANT(position >= 0 &&
                  position + static_cast<std::int64_t>(records.size() / recordSize) <= kMaxRecords);
  FileChanges* file = &FileOf(path, recordSize);
  std::vector<Run>& runs = file->runs;
  const bool joins =
      !runs.empty() && runs.back().first + static_cast<std::int64_t>(runs.back().bytes / recordSize) ==
                           position;
  if (joins) {
    runs.back().bytes += records.size();
  } else {
    runs.push_back({position, file->images.size(), records.size()});
  }
  file->images.insert(file->images.end(), records.begin(), records.end());
}

ChangeSet::FileChanges& ChangeSet::FileOf(const std::string& path, std::size_t recordSize) {
  auto file = std::find_if(files_.begin(), files_.end(), [&](const FileChanges& f) { return f.path == path; });
  if (file == files_.end()) file = files_.insert(files_.end(), FileChanges{path, recordSize, {}, {}, {}});
  STORE_INVARIANT(file->recordSize == recordSize);  // the records of one file all have one size
  return *file;
}

void ChangeSet::AddMade(const std::string& path, std::size_t recordSize, std::vector<std::int32_t> positions,
                        MakeRecord make) {
  STORE_INVARIANT(recordSize > 0);
  STORE_INVARIANT(std::is_sorted(positions.begin(), positions.end()) &&
                  (positions.empty() || (positions.front() >= 0 && positions.back() < kMaxRecords)));
  if (positions.empty()) return;
  FileOf(path, recordSize).made.push_back({std::move(positions), std::move(make)});
}

namespace {

// Made records are made and written this many bytes at a time at most.
constexpr std::size_t kMadeBatchBytes = std::size_t{128} << 10;

// Calls batch(position, images) for the made records, neighbours together,
// up to kMadeBatchBytes at a time; stops at the first batch that fails.
template <class Made, class Batch>
Status ForEachMadeBatch(std::size_t recordSize, const Made& made, Batch batch) {
  const std::size_t most = std::max<std::size_t>(1, kMadeBatchBytes / recordSize);
  std::vector<std::uint8_t> buffer(std::min(most, made.positions.size()) * recordSize);
  for (std::size_t i = 0; i < made.positions.size();) {
    std::size_t n = 0;
    while (i + n < made.positions.size() && n < most &&
           made.positions[i + n] == made.positions[i] + static_cast<std::int32_t>(n)) {
      const std::span<std::uint8_t> image(buffer.data() + n * recordSize, recordSize);
      std::fill(image.begin(), image.end(), 0);
      made.make(i + n, image);
      ++n;
    }
    if (const Status done = batch(made.positions[i], std::span<const std::uint8_t>(buffer.data(), n * recordSize));
        !done.IsOk())
      return done;
    i += n;
  }
  return Status::Success();
}

// Puts back what a failed set had written; `failure` is what to report.
Status Undo(const std::string& journalFile, const JournalContents& journal, Status failure) {
  if (RestoreFiles(journal).IsOk()) {
    // Should the journal stay, rolling it back gives these files again.
    (void)EndJournal(journalFile);
    return failure;
  }
  failure.reason += ". What was written stays in the journal " + journalFile +
                    " and is undone when Quorvane next opens these data files";
  return failure;
}

}  // namespace

// The bytes of each file that its runs overwrite and that differ from what
// they hold now, and each file's length.
Status ChangeSet::PlanJournal(const std::vector<RecordFile>& opened, JournalContents& journal, bool& grows) const {
  std::vector<std::uint8_t> old;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    const FileChanges& changes = files_[i];
    const std::int64_t size = opened[i].Size();
    journal.files.push_back({changes.path, static_cast<std::uint64_t>(size)});
    for (const Run& run : changes.runs) {
      const std::int64_t offset = OffsetOf(run.first, changes.recordSize);
      const auto bytes = static_cast<std::int64_t>(run.bytes);
      const std::int64_t inFile = std::clamp<std::int64_t>(size - offset, 0, bytes);
      grows = grows || inFile < bytes;
      if (inFile == 0) continue;
      old.resize(static_cast<std::size_t>(inFile));
      if (!opened[i].Read(offset, old)) return Status::IoError(changes.path, EIO);
      journal.AddChanges(static_cast<std::uint32_t>(i), static_cast<std::uint64_t>(offset), old,
                         std::span(changes.images).subspan(run.offset, old.size()));
    }
    for (const Made& made : changes.made) {
      // Records made past the end of the file replace nothing: only those
      // before it are made for the journal.
      const auto inside = static_cast<std::size_t>(
          std::lower_bound(made.positions.begin(), made.positions.end(), size,
                           [&](std::int32_t p, std::int64_t end) { return OffsetOf(p, changes.recordSize) < end; }) -
          made.positions.begin());
      grows = grows || inside < made.positions.size();
      if (inside == 0) continue;
      const Made before{std::vector<std::int32_t>(made.positions.begin(), made.positions.begin() + static_cast<std::ptrdiff_t>(inside)), made.make};
      const Status planned = ForEachMadeBatch(
          changes.recordSize, before, [&](std::int32_t first, std::span<const std::uint8_t> images) {
            const std::int64_t offset = OffsetOf(first, changes.recordSize);
            const auto bytes = static_cast<std::int64_t>(images.size());
            const std::int64_t inFile = std::clamp<std::int64_t>(size - offset, 0, bytes);
            grows = grows || inFile < bytes;
            if (inFile == 0) return Status::Success();
            old.resize(static_cast<std::size_t>(inFile));
            if (!opened[i].Read(offset, old)) return Status::IoError(changes.path, EIO);
            journal.AddChanges(static_cast<std::uint32_t>(i), static_cast<std::uint64_t>(offset), old,
                               images.subspan(0, old.size()));
            return Status::Success();
          });
      if (!planned.IsOk()) return planned;
    }
  }
  return Status::Success();
}

Status ChangeSet::Apply(const Books& books) const {
  if (files_.empty()) return Status::Success();
  STORE_INVARIANT(!books.journalFile.empty());  // every change writes through the journal
  std::vector<RecordFile> opened;
  opened.reserve(files_.size());
  for (const FileChanges& changes : files_) {
    opened.push_back(RecordFile::Open(changes.path, RecordFile::Access::Update));
    if (!opened.back().IsOpen()) return opened.back().OpenFailure();
  }
  JournalContents journal;
  bool grows = false;
  if (const Status planned = PlanJournal(opened, journal, grows); !planned.IsOk()) return planned;
  // The files hold every byte of the set already.
  if (journal.regions.empty() && !grows) return Status::Success();

  const HeldSignals held;
  // Nothing was written: the change's first file is the one not updated.
  if (const Status begun = BeginJournal(books.journalFile, journal, opened.front().Mode()); !begun.IsOk())
    return Status::IoError(files_.front().path, begun.reason + " (writing the journal " + books.journalFile + ")");
  Status written = Status::Success();
  for (std::size_t i = 0; i < files_.size() && written.IsOk(); ++i) {
    const FileChanges& changes = files_[i];
    for (const Run& run : changes.runs) {
      written = opened[i].Write(OffsetOf(run.first, changes.recordSize),
                                std::span(changes.images).subspan(run.offset, run.bytes));
      if (!written.IsOk()) break;
    }
    for (const Made& made : changes.made) {
      if (!written.IsOk()) break;
      written = ForEachMadeBatch(changes.recordSize, made, [&](std::int32_t first, std::span<const std::uint8_t> images) {
        return opened[i].Write(OffsetOf(first, changes.recordSize), images);
      });
    }
    written = opened[i].FlushAfter(written);
  }
  if (written.IsOk()) written = EndJournal(books.journalFile);
  return written.IsOk() ? written : Undo(books.journalFile, journal, written);
}

}  // namespace store
