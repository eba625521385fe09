#include "platform/profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "text/windows_1252.h"

namespace platform {
namespace {

constexpr std::size_t kMostSettingsBytes = 1 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Line {
  std::string text;   // without its line end
  std::string ending; // "\n", "\r\n" or "" for a last line without one
};

// A settings file as read: its lines, a UTF-8 byte-order mark it began
// with (kept when the file is written back), and why it could not be read
// whole, empty when it could or when there is no such file.
struct ProfileText {
  std::string byteOrderMark;
  std::vector<Line> lines;
  std::string problem;
};

std::string Reason(int error) { return std::strerror(error); }

// The file's bytes, or why they cannot be had. Only a regular file of a sane
// size is read: a FIFO would block every reader, and a link to an endless
// device would take memory without bound. O_NONBLOCK keeps the open itself
// from waiting on a FIFO.
std::string ReadAll(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? std::string() : Reason(errno);
  std::string problem;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    problem = Reason(errno);
  } else if (!S_ISREG(st.st_mode)) {
    problem = "It is not a regular file";
  } else {
    char block[16384];
    while (problem.empty()) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) problem = Reason(errno);
      if (n <= 0) break;
      bytes.append(block, static_cast<std::size_t>(n));
      if (bytes.size() > kMostSettingsBytes) problem = "It is larger than 1 MiB";
    }
  }
  ::close(fd);
  if (!problem.empty()) bytes.clear();
  return problem;
}

ProfileText ReadProfile(const std::string& path) {
  ProfileText text;
  std::string all;
  text.problem = ReadAll(path, all);
  std::string_view rest = all;
  if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.byteOrderMark = kByteOrderMark;
    rest.remove_prefix(kByteOrderMark.size());
  }
  while (!rest.empty()) {
    const std::size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) {
      text.lines.push_back({std::string(rest), ""});
      break;
    }
    std::string line(rest.substr(0, nl));
    std::string ending = "\n";
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
      ending = "\r\n";
    }
    text.lines.push_back({std::move(line), std::move(ending)});
    rest.remove_prefix(nl + 1);
  }
  return text;
}

// A value typed in a UTF-8 editor, as the program's Windows-1252 bytes:
// text that is valid UTF-8 and holds characters beyond ASCII is taken as
// those characters ('?' for one that Windows-1252 cannot hold); anything
// else is Windows-1252 already and stays as it is.
std::string FromUtf8IfItIs(const std::string& value) {
  return text::Utf8ToWindows1252(value, text::UnheldCharacters::kAsQuestionMarks).value_or(value);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  std::size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// The key of a "key=value" line.
std::optional<std::string_view> KeyOf(std::string_view line) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string_view k = Trim(line.substr(0, eq));
  if (k.empty() || k.front() == ';') return std::nullopt;
  return k;
}

struct Found {
  std::ptrdiff_t section = -1;   // the section line
  std::ptrdiff_t lastEntry = -1; // the section's last key line
  std::ptrdiff_t key = -1;       // the key's line
};

Found Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Found f;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (std::optional<std::string_view> s = SectionOf(lines[i].text)) {
      if (inSection) break;  // only the first section of the name counts
      if (SameName(*s, section)) {
        inSection = true;
        f.section = static_cast<std::ptrdiff_t>(i);
        f.lastEntry = f.section;
      }
      continue;
    }
    if (!inSection) continue;
    if (!Trim(lines[i].text).empty()) f.lastEntry = static_cast<std::ptrdiff_t>(i);
    std::optional<std::string_view> k = KeyOf(lines[i].text);
    if (k && f.key < 0 && SameName(*k, key)) f.key = static_cast<std::ptrdiff_t>(i);
  }
  return f;
}

std::optional<std::string> Lookup(std::string_view section, std::string_view key, std::string_view file) {
  const ProfileText text = ReadProfile(ProfilePath(file));
  Found f = Find(text.lines, section, key);
  if (f.key < 0) return std::nullopt;
  const std::string& t = text.lines[static_cast<std::size_t>(f.key)].text;
  return FromUtf8IfItIs(std::string(Trim(std::string_view(t).substr(t.find('=') + 1))));
}

// The file that a path names in the end: a symbolic link is followed, link
// by link, to its target, which need not exist yet. Replacing the link
// itself would cut it from the file it stands for.
std::string FinalTarget(const std::string& path) {
  namespace fs = std::filesystem;
  constexpr int kMostLinks = 40;  // as the system's own limit, against loops
  fs::path at = path;
  std::error_code ec;
  for (int i = 0; i < kMostLinks && fs::is_symlink(fs::symlink_status(at, ec)); ++i) {
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) break;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return at.string();
}

// Whether a settings file may be replaced: only a regular file that its
// user may write. A link to a device or a FIFO is never replaced by a
// regular file, and a file its user made read-only keeps its "do not
// touch" (a rename would pass over the file's own permissions, and root
// passes every permission check, so its write bits decide).
bool MayReplace(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Replaces the file at path (or its link's target) with content: written to
// a temporary file beside it, flushed, then renamed over it with the old
// file's permissions.
bool WriteWhole(const std::string& linkOrFile, const std::string& content) {
  const std::string path = FinalTarget(linkOrFile);
  if (!MayReplace(path)) return false;
  std::string tmp = path + ".tmp";
  // A new settings file is its owner's alone; one that is there keeps its
  // permission bits (below).
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const char* p = content.data();
  std::size_t left = content.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  struct stat st {};
  if (ok) ::chmod(tmp.c_str(), ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0600);
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// The user's home folder: $HOME when it names one, else the password
// database's; empty when neither knows it.
std::filesystem::path HomeFolder() {
  if (const char* h = std::getenv("HOME"); IsAbsolute(h)) return h;
  std::vector<char> buffer(16384);
  passwd pw {};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && IsAbsolute(pw.pw_dir))
    return pw.pw_dir;
  return {};
}

// The Windows directory as the environment names it, not yet made. Only an
// absolute $XDG_DATA_HOME counts, as the XDG base directory rules say.
std::filesystem::path NamedWindowsDirectory() {
  namespace fs = std::filesystem;
  if (const char* home = std::getenv("QUORVANE_HOME"); home && *home) return home;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsAbsolute(xdg)) return fs::path(xdg) / "quorvane";
  const fs::path home = HomeFolder();
  return home.empty() ? fs::path() : home / ".local" / "share" / "quorvane";
}

// The folders that making the data home makes, outermost first: the data
// home itself and, for the default one below the XDG data folder, that
// folder as well, as the XDG base directory rules ask (~/.local and
// ~/.local/share). Never a home folder, nor a folder above $QUORVANE_HOME.
std::vector<std::filesystem::path> FoldersToMake(const std::filesystem::path& dataHome) {
  if (const char* home = std::getenv("QUORVANE_HOME"); home && *home) return {dataHome};
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsAbsolute(xdg)) return {xdg, dataHome};
  const std::filesystem::path home = HomeFolder();
  return {home / ".local", home / ".local" / "share", dataHome};
}

std::string Normalised(const std::filesystem::path& dir) {
  if (dir.empty()) return {};
  std::error_code ec;
  std::string s = std::filesystem::absolute(dir, ec).lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

namespace {

std::string g_startFolder;

// The working directory, the home folder for the root folder.
std::string WorkingFolder() {
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec || here == "/") {
    const std::filesystem::path home = HomeFolder();
    if (!home.empty()) here = home;
  }
  return here.empty() ? std::string("/") : Normalised(here);
}

}  // namespace

void SettleWindowsDirectory() {
  if (const char* home = std::getenv("QUORVANE_HOME"); home && *home && !IsAbsolute(home))
    ::setenv("QUORVANE_HOME", Normalised(home).c_str(), 1);
  g_startFolder = WorkingFolder();
}

std::string StartFolder() { return g_startFolder.empty() ? WorkingFolder() : g_startFolder; }

std::string WindowsDirectoryPath() { return Normalised(NamedWindowsDirectory()); }

std::string WindowsDirectory() { return WindowsDirectoryPath(); }

WindowsDirectoryCheck CheckWindowsDirectory() {
  namespace fs = std::filesystem;
  const fs::path dir = NamedWindowsDirectory();
  WindowsDirectoryCheck check{Normalised(dir), {}};
  if (dir.empty()) {
    check.problem = "No home folder is known: set HOME or QUORVANE_HOME";
    return check;
  }
  // Made for the owner alone: the books are nobody else's business.
  for (const fs::path& folder : FoldersToMake(dir))
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      check.problem = std::strerror(errno);
      return check;
    }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    check.problem = std::strerror(ENOTDIR);
    return check;
  }
  // Whether a file can be made and written there is known only by doing
  // it: a read-only mount or an immutable folder says so only at the
  // making, a full disk only at the writing (an empty file takes no room),
  // and root passes every permission check.
  std::string probe = check.path + "/.quorvane-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    check.problem = std::strerror(errno);
    return check;
  }
  const std::string bytes(512, 'q');
  const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  const int error = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!written) check.problem = std::strerror(error ? error : ENOSPC);
  return check;
}

std::string ProfileProblem(std::string_view file) { return ReadProfile(ProfilePath(file)).problem; }

std::string ProfilePath(std::string_view file) {
  if (file.find('/') != std::string_view::npos) return std::string(file);
  return WindowsDirectory() + "/" + std::string(file);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::size_t bufferSize, std::string_view file) {
  std::string v = Lookup(section, key, file).value_or(std::string(defaultValue));
  if (bufferSize == 0) return {};
  if (v.size() > bufferSize - 1) v.resize(bufferSize - 1);
  return v;
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue, std::string_view file) {
  std::optional<std::string> v = Lookup(section, key, file);
  if (!v) return defaultValue;
  std::string_view s = *v;
  bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  long n = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = std::min(n * 10 + (c - '0'), 2147483647L);
  }
  return static_cast<int>(negative ? -n : n);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               std::string_view file) {
  std::string path = ProfilePath(file);
  ProfileText text = ReadProfile(path);
  // A file that could not be read whole is never written back from what
  // was read of it: that would lose every other setting.
  if (!text.problem.empty()) return false;
  std::vector<Line>& lines = text.lines;
  std::string eol = "\n";
  for (const Line& l : lines)
    if (l.ending == "\r\n") eol = "\r\n";
  if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = eol;
  std::string entry = std::string(key) + "=" + std::string(value);
  Found f = Find(lines, section, key);
  if (f.key >= 0) {
    lines[static_cast<std::size_t>(f.key)].text = entry;
  } else if (f.section >= 0) {
    lines.insert(lines.begin() + f.lastEntry + 1, Line{entry, eol});
  } else {
    lines.push_back({"[" + std::string(section) + "]", eol});
    lines.push_back({entry, eol});
  }
  std::string out = text.byteOrderMark;
  for (const Line& l : lines) out += l.text + l.ending;
  return WriteWhole(path, out);
}

}  // namespace platform
