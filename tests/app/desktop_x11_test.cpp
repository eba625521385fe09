// The real program on a real X server (a private Xvfb): the window's class
// is the one its menu entry names, and it offers the desktop its icon in
// several sizes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"

namespace {

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string Output(const std::string& command) {
  std::string out;
  if (std::FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0;) out.append(buffer.data(), n);
    ::pclose(p);
  }
  return out;
}

pid_t Spawn(const std::function<void()>& inChild) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
    inChild();
    ::_exit(127);
  }
  return pid;
}

// A private X server on a display it chooses itself, so that it never meets
// another one on this machine.
class PrivateX {
 public:
  PrivateX() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = Spawn([&] {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
               static_cast<char*>(nullptr));
    });
    ::close(fds[1]);
    // The number comes as a line, perhaps in pieces; the pipe stays open for
    // the server's life, as a server may write to it more than once.
    pipe_ = fds[0];
    std::string number;
    char c = 0;
    while (::read(pipe_, &c, 1) == 1 && c != '\n') number += c;
    if (!number.empty()) display_ = ":" + number;
  }
  ~PrivateX() {
    if (pipe_ >= 0) ::close(pipe_);
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PrivateX(const PrivateX&) = delete;
  PrivateX& operator=(const PrivateX&) = delete;
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  int pipe_ = -1;
  std::string display_;
};

std::string DesktopEntry(const std::string& key) {
  std::ifstream in(QUORVANE_SOURCE_DIR "/resources/desktop/org.quorvane.Quorvane.desktop");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

TEST(DesktopX11, TheWindowsClassIsTheMenuEntrysAndItsIconComesInSeveralSizes) {
  for (const char* tool : {"Xvfb", "xwininfo", "xprop"})
    if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (packages xvfb, x11-utils)";
  PrivateX x;
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  testsupport::TempDir home;
  const pid_t program = Spawn([&] {
    ::setenv("DISPLAY", x.Display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
    ::execl(QUORVANE_BINARY, QUORVANE_BINARY, static_cast<char*>(nullptr));
  });

  // The main window: its title, and the 326 x 131 inside of its fixed size.
  const std::regex mainWindow(R"((0x[0-9a-f]+) "Quorvane": \(.*\)\s+326x131)");
  std::smatch found;
  std::string tree;
  // A minute at most: a loaded machine (the sanitizer build) starts slowly.
  testsupport::WaitFor(
      [&] {
        tree = Output("xwininfo -display " + x.Display() + " -root -tree");
        return std::regex_search(tree, found, mainWindow);
      },
      std::chrono::seconds(60));
  ASSERT_FALSE(found.empty()) << tree;
  const std::string xprop = "xprop -display " + x.Display() + " -id " + found[1].str() + " ";

  EXPECT_EQ(Output(xprop + "WM_CLASS"), "WM_CLASS(STRING) = \"quorvane\", \"" + DesktopEntry("StartupWMClass") + "\"\n");
  std::set<int> sizes;
  const std::string icons = Output(xprop + "_NET_WM_ICON");
  const std::regex icon(R"(Icon \((\d+) x \1\))");
  for (auto it = std::sregex_iterator(icons.begin(), icons.end(), icon); it != std::sregex_iterator(); ++it)
    sizes.insert(std::stoi((*it)[1].str()));
  for (const int size : {16, 24, 32, 48, 64}) EXPECT_TRUE(sizes.count(size)) << size << " px";

  ::kill(program, SIGTERM);
  int status = -1;
  ::waitpid(program, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "wait status " << status << (WIFSIGNALED(status) ? ", by signal " + std::to_string(WTERMSIG(status)) : "");
}

}  // namespace
