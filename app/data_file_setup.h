#pragma once
// The books of a data home, as the window and every command open them: the
// four data files that its settings name, each made sure to exist at the
// window's start-up, and recorded back: relative to the data home when it
// lies there, else as an absolute path.
#include <array>
#include <optional>
#include <string>

#include "services/settings.h"
#include "store/books.h"

namespace app {

// The keys of the four data files, in the order start-up resolves them.
inline constexpr std::array<services::Setting, 4> kDataFileKeys{
    services::Setting::ClientFile, services::Setting::ChargeFile, services::Setting::InvoiceFile,
    services::Setting::StandardChargesFile};

// The member of the books that holds the file of `key`.
std::string store::Books::*BooksMember(services::Setting key);

// The data file that `key` names, as this run will open it: a relative path
// taken against the Windows directory.
std::string DataFileInUse(services::Setting key, const std::string& windowsDirectory);

// The four data files that the settings of the Windows directory name
// (DataFileInUse of each key), and their journal (JournalFileOf).
store::Books BooksOfHome(const std::string& windowsDirectory);

// Two data-file keys that name one file.
struct DataFileClash {
  services::Setting first;
  services::Setting second;
  std::string file;  // the file, as `first` names it
};

// The first two of the four data-file keys whose paths, taken as this run
// opens them (DataFileInUse), are one file: an existing file by its device
// and inode (so a symbolic or hard link to it counts), one not yet made by
// its path with links followed. Empty when each key names a file of its
// own. A program that went on would write one file's records into the
// other, so every command and the window's start-up refuse such settings
// before they open any file for writing.
std::optional<DataFileClash> FindDataFileClash(const std::string& windowsDirectory);

// What the program says about a clash, naming both keys, the file and the
// settings file to mend.
std::string DataFileClashMessage(const DataFileClash& clash);

// The books of the data home, the one way the window and every command
// open them; nothing, with the clash's message in `problem`, when two keys
// name one file.
std::optional<store::Books> OpenBooks(const std::string& windowsDirectory, std::string& problem);

// Makes sure the data file exists (creating it empty only when there is no
// file by that name at all) and writes its path under `key`: relative to
// the Windows directory when the file lies in it, else absolute. A FIFO,
// device, socket or directory by that name is never waited on, created or
// written: it counts as a data file that cannot be opened. A relative path
// is taken against the Windows directory. Returns why the file can be
// neither opened nor made ("Permission denied"), or empty.
std::string ResolveDataFile(const std::string& path, services::Setting key, const std::string& windowsDirectory);

// ResolveDataFile for each of the four keys, in start-up's order, with the
// path each names now. What is said of the first data file that can be
// neither opened nor made, naming it, its key and why; empty when all four
// are there.
std::string ResolveDataFiles(const std::string& windowsDirectory);

}  // namespace app
