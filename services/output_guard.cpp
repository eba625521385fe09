/*
 * Decides whether an output may be written to a path. CheckOutput builds the list of the books'
 * own files anew on each call and compares the target with one after another. The first match
 * returns a refusal; without a match the refusal stays empty, and only the mode for a new file
 * depends on where the target lies.
 */
#include "services/output_guard.h"

#include <filesystem>

#include "platform/instance_lock.h"
#include "platform/profile.h"
#include "services/settings.h"
#include "store/same_file.h"

namespace services {
namespace {

// Whether `path` lies in `folder` or below it, both resolved.
bool Inside(const std::string& path, const std::string& folder) {
  const std::string in = store::ResolvedPath(path), top = store::ResolvedPath(folder);
  // The character after the folder's name must be '/', or /data/books2/x would pass as inside
  // /data/books. The root already ends in '/' and is exempt. The folder itself is not inside
  // itself, as its path is no longer than the folder's.
  return in.size() > top.size() && in.compare(0, top.size(), top) == 0 && (top == "/" || in[top.size()] == '/');
}

// A path as it is written, made absolute, without resolving links.
std::string Spelled(const std::string& path) {
  std::error_code ec;
  return std::filesystem::absolute(path, ec).lexically_normal().string();
}

}  // namespace

std::vector<BooksFile> FilesOfTheBooks(const store::Books& books, const std::string& home) {
  std::vector<BooksFile> files;
  for (const store::DataFileName& file : store::kDataFileNames) {
    // The table holds a pointer to a member of Books, which picks this file's path.
    const std::string& path = books.*file.member;
    files.push_back({path, "the " + std::string(file.name)});
    files.push_back({platform::DataFileLockFile(path), "the lock of the " + std::string(file.name)});
  }
  if (!books.journalFile.empty()) files.push_back({books.journalFile, "the journal"});
  files.push_back({platform::ProfilePath(kSettingsFile), "the settings file"});
  files.push_back({platform::InstanceLockFile(home), "the lock of the data home"});
  return files;
}

OutputCheck CheckOutput(const std::string& target, const store::Books& books, const std::string& home) {
  OutputCheck check;
  for (const BooksFile& file : FilesOfTheBooks(books, home))
    if (store::SameFile(target, file.path)) {
      // The file is named when the target names it in other words.
      const bool sameName = Spelled(target) == Spelled(file.path);
      // A link named out.txt to the journal /data/j gives "out.txt is the journal /data/j: ...",
      // while the journal's own path is not repeated.
      check.refusal = target + " is " + file.what + (sameName ? "" : " " + file.path) +
                      ": an output there would overwrite it, so nothing was written.";
      return check;
    }
  if (Inside(target, home)) check.newFileMode = 0600;
  return check;
}

}  // namespace services
