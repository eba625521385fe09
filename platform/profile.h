#pragma once
// The private-profile functions: a settings file of [Section] lines and
// key=value lines. Sections and keys match without regard to case; the
// first of duplicates wins; a write keeps every other line as it was. A
// file named without a directory lives in the Windows directory.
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
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view file);

// The directory that plays the Windows directory: $QUORVANE_HOME, else
// $XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane; made when missing.
std::string WindowsDirectory();

// The Windows directory, made when missing, and whether files can be made in
// it: problem is empty when they can, else the system's reason ("Read-only
// file system").
struct WindowsDirectoryCheck {
  std::string path;
  std::string problem;
};
WindowsDirectoryCheck CheckWindowsDirectory();

// Where a profile file named `file` lives.
std::string ProfilePath(std::string_view file);

}  // namespace platform
