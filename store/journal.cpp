/*
 * Keeps what a change of the data files will overwrite, so that an unfinished change can be
 * undone. AddChanges gathers the old bytes, BeginJournal writes and flushes them, and EndJournal
 * spends the journal by overwriting its mark; a change has to write its data files between those
 * two calls. After an interruption RollBackJournal reads the file back, and DecodeJournal decides
 * whether it is whole, torn or foreign; only a whole one is put back by RestoreFiles. The mark in
 * the first 8 bytes is the state they share: while it stands, the journal is pending.
 */
#include "store/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "store/checksum.h"
#include "store/coding.h"
#include "store/held_signals.h"
#include "store/invariant.h"

namespace store {
namespace {

namespace fs = std::filesystem;

// Compared byte for byte by BeginJournal, DecodeJournal and JournalPending; Spent writes zeros
// over it, which turns a pending journal into a spent one without changing its length.
constexpr std::uint8_t kMark[8] = {'Q', 'V', 'J', 'R', 'N', 'L', '\r', '\n'};
constexpr std::size_t kChecksumBytes = 4;
constexpr std::size_t kCompared = 64;  // bytes compared at once when looking for a difference

// The first place from `from` on where a and b differ, or their length.
std::size_t FirstDifference(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, std::size_t from) {
  const std::size_t n = a.size();
  for (;;) {
    while (from + kCompared <= n && std::memcmp(a.data() + from, b.data() + from, kCompared) == 0) from += kCompared;
    const std::size_t stop = std::min(n, from + kCompared);
    while (from < stop && a[from] == b[from]) ++from;
    if (from < stop || from == n) return from;
  }
}

fs::path Folder(const std::string& journalFile) {
  const fs::path folder = fs::path(journalFile).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// The path as the journal stores it: links followed, relative to the
// journal's folder when the file lies in it or below.
std::string StoredPath(const std::string& path, const std::string& journalFile) {
  // The usual books: a data file named in the journal's own folder.
  const fs::path lexical(path);
  // Settled by comparing the text of the paths, without asking the file system. A last part of
  // ".." would name a folder, so it takes the long way.
  if (lexical.is_absolute() && lexical.parent_path() == fs::path(journalFile).parent_path() &&
      lexical.filename() != "..")
    return lexical.filename().string();
  std::error_code ec;
  fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) file = fs::absolute(path, ec).lexically_normal();
  fs::path folder = fs::weakly_canonical(fs::absolute(Folder(journalFile), ec), ec);
  if (ec) folder = fs::absolute(Folder(journalFile), ec).lexically_normal();
  const fs::path relative = file.lexically_relative(folder);
  // From folder /b, /b/d/x gives "d/x" and is stored so; /c/x gives "../c/x" and is stored in
  // full.
  const bool inside = !relative.empty() && *relative.begin() != ".." && relative.is_relative();
  return inside ? relative.string() : file.string();
}

std::string ResolvedPath(const std::string& stored, const std::string& journalFile) {
  if (!stored.empty() && stored.front() == '/') return stored;
  // A relative path is joined to the folder the journal is in now, so books moved together with
  // their journal are still found.
  return (Folder(journalFile) / stored).string();
}

int WriteAllAt(int fd, std::span<const std::uint8_t> bytes, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Restores one file; the error number, or 0.
int RestoreFile(const JournalContents& contents, std::uint32_t index) {
  const JournalFile& file = contents.files[index];
  // Without O_CREAT a data file that is gone gives an error instead of being made anew. O_NONBLOCK
  // keeps the open from waiting on something like a pipe, which the S_ISREG test then refuses.
  const int fd = ::open(file.path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat st {};
  int why = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
  for (const JournalRegion& region : contents.regions) {
    if (why != 0) break;
    if (region.file != index) continue;
    why = WriteAllAt(fd, std::span(contents.oldBytes).subspan(region.at, region.length), region.offset);
  }
  // The size from before the writes decides. Regions lie within oldLength, so a file that grew
  // from 1000 to 1200 bytes is cut back to 1000 here, and one that is too short is brought to its
  // old length.
  if (why == 0 && static_cast<std::uint64_t>(st.st_size) != file.oldLength) {
    while (::ftruncate(fd, static_cast<off_t>(file.oldLength)) != 0) {
      if (errno != EINTR) {
        why = errno;
        break;
      }
    }
  }
  // The restored bytes have to be on the disk before RollBackJournal spends the journal, or a
  // power cut could lose both.
  if (why == 0 && ::fdatasync(fd) != 0) why = errno;
  ::close(fd);
  return why;
}

// A whole file read into `bytes`; the error number, or 0.
int ReadWhole(int fd, std::vector<std::uint8_t>& bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return 0;
}

// Marks the journal spent: its mark overwritten, the file kept for the
// next change. Not flushed: should the mark come back after a power cut,
// rolling back gives the files as before the change, which is whole too.
Status Spent(const std::string& journalFile) {
  const int fd = ::open(journalFile.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? Status::Success() : Status::IoError(journalFile, errno);
  constexpr std::uint8_t kNoMark[sizeof kMark] = {};
  int why = WriteAllAt(fd, kNoMark, 0);
  if (::close(fd) != 0 && why == 0) why = errno;
  return why == 0 ? Status::Success() : Status::IoError(journalFile, why);
}

}  // namespace

void JournalContents::AddChanges(std::uint32_t file, std::uint64_t offset, std::span<const std::uint8_t> old,
                                 std::span<const std::uint8_t> now) {
  STORE_INVARIANT(old.size() == now.size() && file < files.size());
  const std::size_t n = old.size();
  std::size_t from = FirstDifference(old, now, 0);
  while (from < n) {
    std::size_t end = from + 1;
    for (;;) {
      const std::size_t next = FirstDifference(old, now, end);
      // Nearby differences share a region when the equal bytes between them cost less than another
      // region header. Bytes 10 and 15 changed: end is 11, next is 15, and the gap of 4 is less
      // than the 16 bytes a header's fields take, so one region of 6 bytes starts at 10.
      if (next == n || next - end >= kJournalRegionBytes) break;
      end = next + 1;
    }
    // The third value is the size of oldBytes before the insertion, so the region has to be
    // recorded first.
    regions.push_back({file, offset + from, oldBytes.size(), static_cast<std::uint32_t>(end - from)});
    oldBytes.insert(oldBytes.end(), old.begin() + static_cast<std::ptrdiff_t>(from),
                    old.begin() + static_cast<std::ptrdiff_t>(end));
    from = end < n ? FirstDifference(old, now, end) : n;
  }
}

std::vector<std::uint8_t> EncodeJournal(const JournalContents& contents, const std::string& journalFile) {
  std::vector<std::string> paths;
  // The length is summed first and the buffer made once; the writing below has to advance by the
  // same sizes, or the checksum would land in the wrong place.
  std::size_t length = kJournalHeaderBytes + kChecksumBytes;
  for (const JournalFile& file : contents.files) {
    paths.push_back(StoredPath(file.path, journalFile));
    STORE_INVARIANT(paths.back().size() <= 0xFFFF);
    length += kJournalFileBytes + paths.back().size();
  }
  for (const JournalRegion& region : contents.regions) length += kJournalRegionBytes + region.length;

  std::vector<std::uint8_t> out(length);
  std::uint8_t* p = out.data();
  std::memcpy(p, kMark, sizeof kMark);
  EncodeUint32(p + 8, kJournalVersion);
  EncodeUint32(p + 12, static_cast<std::uint32_t>(contents.files.size()));
  EncodeUint32(p + 16, static_cast<std::uint32_t>(contents.regions.size()));
  // Stored because the file on disk may be longer than this journal; DecodeJournal finds the
  // checksum by it.
  EncodeUint64(p + 20, length);
  p += kJournalHeaderBytes;
  for (std::size_t i = 0; i < contents.files.size(); ++i) {
    EncodeUint64(p, contents.files[i].oldLength);
    EncodeUint16(p + 8, static_cast<std::uint16_t>(paths[i].size()));
    std::memcpy(p + kJournalFileBytes, paths[i].data(), paths[i].size());
    p += kJournalFileBytes + paths[i].size();
  }
  for (const JournalRegion& region : contents.regions) {
    EncodeUint32(p, region.file);
    EncodeUint64(p + 4, region.offset);
    EncodeUint32(p + 12, region.length);
    std::memcpy(p + kJournalRegionBytes, contents.oldBytes.data() + region.at, region.length);
    p += kJournalRegionBytes + region.length;
  }
  // Taken last, over everything before it, the mark and the length included.
  EncodeUint32(p, Crc32(std::span(out).first(length - kChecksumBytes)));
  return out;
}

JournalDecoding DecodeJournal(std::span<const std::uint8_t> bytes, const std::string& journalFile,
                              JournalContents& contents) {
  contents = {};
  // The file may run on past the journal, with what a longer one left.
  if (bytes.size() < kJournalHeaderBytes + kChecksumBytes || std::memcmp(bytes.data(), kMark, sizeof kMark) != 0)
    return JournalDecoding::Torn;
  const std::uint64_t length = DecodeUint64(bytes.data() + 20);
  // Checked before the length is used as an index; the lower bound keeps the subtraction of
  // kChecksumBytes from wrapping.
  if (length < kJournalHeaderBytes + kChecksumBytes || length > bytes.size()) return JournalDecoding::Torn;
  const auto size = static_cast<std::size_t>(length);
  if (DecodeUint32(bytes.data() + size - kChecksumBytes) != Crc32(bytes.first(size - kChecksumBytes)))
    return JournalDecoding::Torn;
  // A whole journal from here on: anything that does not read as this
  // version's is some other writer's, and nothing is done with it.
  if (DecodeUint32(bytes.data() + 8) != kJournalVersion) return JournalDecoding::Foreign;
  const std::uint32_t fileCount = DecodeUint32(bytes.data() + 12);
  const std::uint32_t regionCount = DecodeUint32(bytes.data() + 16);
  const std::size_t end = size - kChecksumBytes;
  std::size_t at = kJournalHeaderBytes;
  // at never passes end, so the subtraction cannot wrap, as at + n could for a large n.
  const auto has = [&](std::size_t n) { return n <= end - at; };
  for (std::uint32_t i = 0; i < fileCount; ++i) {
    if (!has(kJournalFileBytes)) return JournalDecoding::Foreign;
    const std::uint64_t oldLength = DecodeUint64(bytes.data() + at);
    const std::size_t n = DecodeUint16(bytes.data() + at + 8);
    at += kJournalFileBytes;
    if (n == 0 || !has(n)) return JournalDecoding::Foreign;
    const std::string stored(reinterpret_cast<const char*>(bytes.data() + at), n);
    // open() takes the path as a C string and would stop at a NUL, naming another file.
    if (stored.find('\0') != std::string::npos) return JournalDecoding::Foreign;
    contents.files.push_back({ResolvedPath(stored, journalFile), oldLength});
    at += n;
  }
  for (std::uint32_t i = 0; i < regionCount; ++i) {
    if (!has(kJournalRegionBytes)) return JournalDecoding::Foreign;
    JournalRegion region{DecodeUint32(bytes.data() + at), DecodeUint64(bytes.data() + at + 4), 0,
                         DecodeUint32(bytes.data() + at + 12)};
    at += kJournalRegionBytes;
    // The order matters: file is checked before it indexes files, and offset before it is
    // subtracted. With an oldLength of 100, offset 90 and length 20, 20 is more than the 10 left,
    // so the journal is refused.
    if (region.file >= fileCount || !has(region.length) ||
        region.offset > contents.files[region.file].oldLength ||
        region.length > contents.files[region.file].oldLength - region.offset)
      return JournalDecoding::Foreign;
    region.at = contents.oldBytes.size();
    contents.oldBytes.insert(contents.oldBytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + region.length));
    contents.regions.push_back(region);
    at += region.length;
  }
  return at == end ? JournalDecoding::Whole : JournalDecoding::Foreign;
}

Status RestoreFiles(const JournalContents& contents) {
  Status first = Status::Success();
  // A failure does not stop the others: as many files as possible are restored, and the first
  // error is kept.
  for (std::uint32_t i = 0; i < contents.files.size(); ++i)
    if (const int why = RestoreFile(contents, i); why != 0 && first.IsOk())
      first = Status::IoError(contents.files[i].path, why);
  return first;
}

Status BeginJournal(const std::string& journalFile, const JournalContents& contents, unsigned mode) {
  // The file of the last change is written over: its blocks are there
  // already, so that its flush is of data alone.
  const int fd = ::open(journalFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK,
                        static_cast<mode_t>(mode & 0666));
  if (fd < 0) return Status::IoError(journalFile, errno);
  struct stat st {};
  std::uint8_t mark[sizeof kMark] = {};
  int why = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
  // A file just created reads fewer than 8 bytes and a spent one holds zeros, so neither counts as
  // pending.
  const bool pending = why == 0 && ::pread(fd, mark, sizeof mark, 0) == sizeof mark &&
                       std::memcmp(mark, kMark, sizeof mark) == 0;
  if (pending) {
    ::close(fd);
    // Left by an earlier change whose undo failed: undone now, and this
    // change, planned on what that one had left, is not written.
    const JournalRecovery earlier = RollBackJournal(journalFile);
    return Status::IoError(journalFile, earlier.status.IsOk()
                                            ? "An earlier change that did not finish has just been undone, and "
                                              "this one was not written; try it again"
                                            : "An earlier change that did not finish cannot be undone: " +
                                                  earlier.status.file + ": " + earlier.status.reason);
  }
  if (why == 0) why = WriteAllAt(fd, EncodeJournal(contents, journalFile), 0);
  // The old bytes have to be on the disk before any data file changes; otherwise a power cut could
  // leave changed files and nothing to undo them with.
  if (why == 0 && ::fdatasync(fd) != 0) why = errno;
  if (::close(fd) != 0 && why == 0) why = errno;
  if (why == 0) return Status::Success();
  // Not whole, or not on the disk: no data file has been touched, so the
  // journal is spent (and should that fail, its checksum tells it is torn).
  (void)Spent(journalFile);
  return Status::IoError(journalFile, why);
}

// Belongs after the data files have been flushed, since the change can no longer be undone from
// here on.
Status EndJournal(const std::string& journalFile) { return Spent(journalFile); }

JournalRecovery RollBackJournal(const std::string& journalFile) {
  JournalRecovery recovery;
  if (!JournalPending(journalFile)) return recovery;  // none, or spent
  const HeldSignals held;
  const int fd = ::open(journalFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    if (errno != ENOENT) {
      recovery.found = JournalRecovery::Found::Unfinished;
      recovery.status = Status::IoError(journalFile, errno);
    }
    return recovery;
  }
  std::vector<std::uint8_t> bytes;
  const int why = ReadWhole(fd, bytes);
  ::close(fd);
  recovery.found = JournalRecovery::Found::Unfinished;
  if (why != 0) {
    recovery.status = Status::IoError(journalFile, why);
    return recovery;
  }
  JournalContents contents;
  switch (DecodeJournal(bytes, journalFile, contents)) {
    case JournalDecoding::Torn:
      // A torn journal comes from a BeginJournal that did not finish, before the data files were
      // changed, so spending it is enough.
      recovery.found = JournalRecovery::Found::Torn;
      recovery.status = Spent(journalFile);
      return recovery;
    case JournalDecoding::Foreign:
      // The mark is left standing, so BeginJournal keeps refusing new changes while this file is
      // there.
      recovery.status = Status::IoError(journalFile, "It is not a journal that this version of Quorvane can undo");
      return recovery;
    case JournalDecoding::Whole:
      break;
  }
  for (const JournalFile& file : contents.files) recovery.files.push_back(file.path);
  recovery.status = RestoreFiles(contents);
  // Spent only once every file is restored. After a failure the journal stays pending, and a later
  // call writes the same old bytes again.
  if (recovery.status.IsOk()) recovery.status = Spent(journalFile);
  return recovery;
}

bool JournalPending(const std::string& journalFile) {
  const int fd = ::open(journalFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  // In doubt the answer is yes: a journal that is there but cannot be opened or is no regular file
  // counts as pending, so that RollBackJournal reports the error instead of passing over it.
  if (fd < 0) return errno != ENOENT;
  struct stat st {};
  std::uint8_t mark[sizeof kMark] = {};
  const bool pending = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
                       (::pread(fd, mark, sizeof mark, 0) == sizeof mark && std::memcmp(mark, kMark, sizeof mark) == 0);
  ::close(fd);
  return pending;
}

}  // namespace store
