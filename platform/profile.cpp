#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace platform {
namespace {

struct Line {
  std::string text;   // without its line end
  std::string ending; // "\n", "\r\n" or "" for a last line without one
};

std::vector<Line> ReadLines(const std::string& path) {
  std::vector<Line> lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) return lines;
  std::stringstream ss;
  ss << in.rdbuf();
  std::string all = ss.str();
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t nl = all.find('\n', at);
    if (nl == std::string::npos) {
      lines.push_back({all.substr(at), ""});
      break;
    }
    std::string text = all.substr(at, nl - at);
    std::string ending = "\n";
    if (!text.empty() && text.back() == '\r') {
      text.pop_back();
      ending = "\r\n";
    }
    lines.push_back({text, ending});
    at = nl + 1;
  }
  return lines;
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
  std::vector<Line> lines = ReadLines(ProfilePath(file));
  Found f = Find(lines, section, key);
  if (f.key < 0) return std::nullopt;
  const std::string& t = lines[static_cast<std::size_t>(f.key)].text;
  return std::string(Trim(std::string_view(t).substr(t.find('=') + 1)));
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

// Replaces the file at path (or its link's target) with content: written to
// a temporary file beside it, flushed, then renamed over it.
bool WriteWhole(const std::string& linkOrFile, const std::string& content) {
  const std::string path = FinalTarget(linkOrFile);
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
  if (ok && ::stat(path.c_str(), &st) == 0) ::chmod(tmp.c_str(), st.st_mode & 07777);
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// The Windows directory as the environment names it, not yet made.
std::filesystem::path NamedWindowsDirectory() {
  namespace fs = std::filesystem;
  if (const char* home = std::getenv("QUORVANE_HOME"); home && *home) return home;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "quorvane";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "quorvane";
  return fs::path("/tmp") / "quorvane";
}

std::string Normalised(const std::filesystem::path& dir) {
  std::error_code ec;
  std::string s = std::filesystem::absolute(dir, ec).lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::string WindowsDirectory() {
  const std::filesystem::path dir = NamedWindowsDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return Normalised(dir);
}

WindowsDirectoryCheck CheckWindowsDirectory() {
  namespace fs = std::filesystem;
  const fs::path dir = NamedWindowsDirectory();
  WindowsDirectoryCheck check{Normalised(dir), {}};
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    check.problem = ec.message();
    return check;
  }
  // Whether a file can be made there is known only by making one: a
  // read-only mount or an immutable folder says so only then, and root
  // passes every permission check.
  std::string probe = check.path + "/.quorvane-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    check.problem = std::strerror(errno);
    return check;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return check;
}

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
  std::vector<Line> lines = ReadLines(path);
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
  std::string out;
  for (const Line& l : lines) out += l.text + l.ending;
  return WriteWhole(path, out);
}

}  // namespace platform
