#include "platform/mail_program.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// How long a mail program may take to say that it did not take the
// message; one still running then has it open.
constexpr int kVerdictSeconds = 5;
constexpr long kWatchStepNanoseconds = 50'000'000;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string HomeFolder() {
  if (std::string home = EnvironmentValue("HOME"); !home.empty()) return home;
  const passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

bool IsExecutableFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program a name starts: a name with a '/' as it is, else the first
// executable file of that name in $PATH; empty when there is none.
std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  const std::string path = EnvironmentValue("PATH");
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t colon = std::min(path.find(':', at), path.size());
    const std::string dir = path.substr(at, colon - at);
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    at = colon + 1;
  }
  return {};
}

std::vector<char*> ArgumentPointers(std::vector<std::string>& args) {
  std::vector<char*> pointers;
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs a program found in $PATH with its standard output in a pipe, and
// gives what it wrote once it has ended; none when it could not be run.
std::optional<std::string> OutputOf(std::vector<std::string> args) {
  const std::string program = FindProgram(args.front());
  if (program.empty()) return std::nullopt;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = ArgumentPointers(args);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  if (spawned == 0) {
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fds[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return out;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t first = 0;
  while (first < s.size() && std::isspace(static_cast<unsigned char>(s[first]))) ++first;
  return s.substr(first);
}

struct DesktopEntry {
  std::string name, exec, categories;
};

// The data folders, the user's first, where desktop entries are found.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders;
  const std::string dataHome = EnvironmentValue("XDG_DATA_HOME");
  folders.push_back(dataHome.starts_with('/') ? dataHome : HomeFolder() + "/.local/share");
  std::string dirs = EnvironmentValue("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::size_t at = 0;
  while (at <= dirs.size()) {
    const std::size_t colon = std::min(dirs.find(':', at), dirs.size());
    if (colon > at) folders.push_back(dirs.substr(at, colon - at));
    at = colon + 1;
  }
  return folders;
}

// The [Desktop Entry] group of the entry with this id, looked for as
// vendor-app.desktop and vendor/app.desktop in each applications folder.
std::optional<DesktopEntry> ReadDesktopEntry(const std::string& id) {
  std::string nested = id;
  if (const std::size_t dash = nested.find('-'); dash != std::string::npos) nested[dash] = '/';
  for (const std::string& folder : DataFolders())
    for (const std::string& name : {id, nested}) {
      std::ifstream in(folder + "/applications/" + name);
      if (!in) continue;
      DesktopEntry entry;
      bool inGroup = false;
      for (std::string line; std::getline(in, line);) {
        if (line.starts_with('[')) {
          inGroup = line == "[Desktop Entry]";
          continue;
        }
        if (!inGroup) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = Trimmed(line.substr(0, equals)), value = Trimmed(line.substr(equals + 1));
        if (key == "Name") entry.name = value;
        if (key == "Exec") entry.exec = value;
        if (key == "Categories") entry.categories = value;
      }
      return entry;
    }
  return std::nullopt;
}

// The words of an Exec line, quoted ones whole, without its field codes
// (%u, %F, ... and a sandbox's @@ markers), which stand for what is opened.
std::vector<std::string> ExecWords(const std::string& exec) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted && c == '\\' && i + 1 < exec.size()) {
      word += exec[++i];
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  std::erase_if(words, [](const std::string& w) { return (w.size() == 2 && w[0] == '%') || w.starts_with("@@"); });
  for (std::string& w : words)
    for (std::size_t at; (at = w.find("%%")) != std::string::npos;) w.replace(at, 2, "%");
  return words;
}

bool IsThunderbird(const std::string& text) {
  const std::string lower = Lower(text);
  return lower.find("thunderbird") != std::string::npos || lower.find("icedove") != std::string::npos;
}

// The bytes of a path as a file:/// address: letters, digits, "-._~/"
// as they are, every other byte as %XX.
std::string FileAddress(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (char byte : path) {
    const auto c = static_cast<unsigned char>(byte);
    if ((c < 0x80 && std::isalnum(c)) || std::strchr("-._~/", byte)) {
      out += byte;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// A value within single quotes: a quote inside would end it.
std::string Quoted(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\'') out += "\xE2\x80\x99";
    else out += c;
  }
  return "'" + out + "'";
}

// What a started program did within the time it has to say.
struct Watched {
  bool started = false;
  bool ended = false;  // else still running, with the message open
  int status = 0;      // the wait status, once ended
};

// Starts the program in a session of its own and watches it for the
// verdict, through a watcher process: the watcher reaps the program when
// it ends in time and leaves it otherwise, so that the mail program
// outlives the command and leaves no child behind in the window. The
// children call only what is safe between fork and exec.
Watched StartAndWatch(std::vector<std::string> args) {
  Watched watched;
  const std::string program = FindProgram(args.front());
  if (program.empty()) return watched;
  std::vector<char*> argv = ArgumentPointers(args);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return watched;
  const pid_t watcher = ::fork();
  if (watcher < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return watched;
  }
  if (watcher == 0) {
    int verdict[2] = {0, 0};  // ended, wait status
    const pid_t child = ::fork();
    if (child == 0) {
      ::setsid();
      const int devNull = ::open("/dev/null", O_RDONLY);
      if (devNull >= 0) ::dup2(devNull, 0);
      ::execve(program.c_str(), argv.data(), environ);
      ::_exit(127);
    }
    if (child < 0) {
      verdict[0] = 1;
      verdict[1] = 127 << 8;
    }
    const timespec step{0, kWatchStepNanoseconds};
    for (long waited = 0; child > 0 && waited < kVerdictSeconds * 1'000'000'000L; waited += kWatchStepNanoseconds) {
      int status = 0;
      if (::waitpid(child, &status, WNOHANG) == child) {
        verdict[0] = 1;
        verdict[1] = status;
        break;
      }
      ::nanosleep(&step, nullptr);
    }
    (void)!::write(fds[1], verdict, sizeof verdict);
    ::_exit(0);
  }
  ::close(fds[1]);
  int verdict[2] = {0, 0};
  std::size_t got = 0;
  while (got < sizeof verdict) {
    const ssize_t n = ::read(fds[0], reinterpret_cast<char*>(verdict) + got, sizeof verdict - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fds[0]);
  while (::waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (got != sizeof verdict) return watched;
  watched.started = true;
  watched.ended = verdict[0] != 0;
  watched.status = verdict[1];
  return watched;
}

MailResult Launch(std::vector<std::string> args, MailResult result) {
  const std::string name = args.front();
  const Watched watched = StartAndWatch(std::move(args));
  const int code = watched.ended && WIFEXITED(watched.status) ? WEXITSTATUS(watched.status) : -1;
  if (!watched.started || code == 127) {
    result.outcome = MailOutcome::Failed;
    result.detail = name + " could not be started";
  } else if (!watched.ended || code == 0) {
    result.outcome = MailOutcome::Opened;
  } else if (name == "xdg-email" && code == 3) {
    // xdg-email's "no method available": nothing on this desktop opens mail.
    result.outcome = MailOutcome::NoMailProgram;
    result.detail = "xdg-email found no way to open a new message";
  } else {
    result.outcome = MailOutcome::Failed;
    result.detail = watched.ended && WIFSIGNALED(watched.status)
                        ? name + " was stopped by signal " + std::to_string(WTERMSIG(watched.status))
                        : name + " ended with status " + std::to_string(code);
  }
  return result;
}

}  // namespace

std::string ThunderbirdComposeValue(const MailMessage& message) {
  std::string value;
  if (!message.to.empty()) value += "to=" + Quoted(message.to) + ",";
  value += "subject=" + Quoted(message.subject) + ",body=" + Quoted(message.body);
  value += ",attachment=" + Quoted(FileAddress(message.attachment));
  return value;
}

MailResult OpenMailMessage(const MailMessage& message) {
  MailResult result;
  const std::optional<std::string> handler =
      OutputOf({"xdg-mime", "query", "default", "x-scheme-handler/mailto"});
  if (!handler || FindProgram("xdg-email").empty()) {
    result.outcome = MailOutcome::NoMailProgram;
    result.detail = "xdg-email and xdg-mime (the xdg-utils package) are not installed";
    return result;
  }
  const std::string id = Trimmed(*handler);
  if (id.empty()) {
    result.outcome = MailOutcome::NoMailProgram;
    result.detail = "no program is set to open e-mail (mailto: links) on this desktop";
    return result;
  }
  const std::optional<DesktopEntry> entry = ReadDesktopEntry(id);
  result.program = entry && !entry->name.empty() ? entry->name : id;
  std::vector<std::string> words = entry ? ExecWords(entry->exec) : std::vector<std::string>{};
  if (IsThunderbird(id) || (!words.empty() && IsThunderbird(words.front()))) {
    if (words.empty() || FindProgram(words.front()).empty()) words = {"thunderbird"};
    words.push_back("-compose");
    words.push_back(ThunderbirdComposeValue(message));
    return Launch(std::move(words), result);
  }
  if (entry && (";" + entry->categories + ";").find(";WebBrowser;") != std::string::npos) {
    result.outcome = MailOutcome::TakesNoAttachments;
    result.detail = result.program + ", which opens e-mail links here, is a web browser and takes no attachment";
    return result;
  }
  std::vector<std::string> args{"xdg-email", "--utf8",  "--subject", message.subject,
                                "--body",    message.body, "--attach", message.attachment};
  if (!message.to.empty()) args.push_back(message.to);
  return Launch(std::move(args), result);
}

std::string NewAttachmentFolder(std::string& why) {
  const std::string runtime = EnvironmentValue("XDG_RUNTIME_DIR");
  struct stat st{};
  std::string base;
  if (runtime.starts_with('/') && ::stat(runtime.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    base = runtime;
  } else {
    const std::string cache = EnvironmentValue("XDG_CACHE_HOME");
    base = cache.starts_with('/') ? cache : HomeFolder() + "/.cache";
    ::mkdir(base.c_str(), 0700);
  }
  base += "/quorvane";
  if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) {
    why = base + ": " + std::strerror(errno);
    return {};
  }
  // Ours alone: a folder, not a link, of this user, entered by no one else.
  if (::lstat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      ((st.st_mode & 077) != 0 && ::chmod(base.c_str(), 0700) != 0)) {
    why = base + ": not a folder of this user's own";
    return {};
  }
  std::string folder = base + "/mail-XXXXXX";
  if (!::mkdtemp(folder.data())) {
    why = base + ": " + std::strerror(errno);
    return {};
  }
  return folder;
}

}  // namespace platform
