#pragma once
// The private-profile functions: a settings file of [Section] lines and
// key=value lines. Sections and keys match without regard to case; the
// first of duplicates wins; a write keeps every other line as it was. A
// file named without a directory lives in the Windows directory.
//
// Only a regular file of at most 1 MiB is read, and only when it reads
// whole; one that does not (no read permission, a read error, a FIFO, a
// device) reads as if empty and is never written. A UTF-8 byte-order mark
// is passed over, and a value of valid UTF-8 beyond ASCII is read as its
// characters in Windows-1252 ('?' for one it cannot hold); values are
// written as given, in Windows-1252.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The value, or `defaultValue` when the key is absent, cut to
// bufferSize - 1 characters.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::size_t bufferSize, std::string_view file);

// The value's leading decimal number (0 when it has none), or
// `defaultValue` when the key is absent.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view file);

// Creates the file, the section and the key as needed. The file is
// replaced whole through a temporary file, so that it is never left cut
// short; false when it could not be written (the old file then stands).
// Only a regular file that its user may write is replaced: a read-only
// one, or a link to a device or FIFO, makes the write fail.
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view file);

// Why the settings file `file` cannot be read whole ("Permission denied"),
// or empty when it can or does not exist.
std::string ProfileProblem(std::string_view file);

// The directory that plays the Windows directory: $QUORVANE_HOME, else an
// absolute $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane with the
// home folder from $HOME or, without one, the password database. Named
// only: a command that only reads never makes it (CheckWindowsDirectory
// does). Always absolute, empty only when no home folder is known.
std::string WindowsDirectory();
std::string WindowsDirectoryPath();  // the same

// Makes a relative $QUORVANE_HOME absolute against the working directory,
// once, at start: the window's start-up changes the working directory, and
// every later look must find the same folder. Also keeps that working
// directory as the start folder.
void SettleWindowsDirectory();

// The folder the program was started from, where a file name typed without
// a folder goes (an export): the working directory when
// SettleWindowsDirectory ran, or the home folder when that was the root
// folder (where a desktop's launcher may leave a program); before that, the
// working directory now. Absolute.
std::string StartFolder();

// The Windows directory, made when missing (for the owner alone, 0700; the
// folder itself, never a folder above $QUORVANE_HOME, and of the default
// one only the XDG data folder it lies in), and whether files can be made
// and written in it: problem is empty when they can, else the system's
// reason ("Read-only file system", "No space left on device").
struct WindowsDirectoryCheck {
  std::string path;
  std::string problem;
};
WindowsDirectoryCheck CheckWindowsDirectory();

// Where a profile file named `file` lives.
std::string ProfilePath(std::string_view file);

}  // namespace platform
