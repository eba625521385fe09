// The real program on a real X server (a private Xvfb): the window's class
// is the one its menu entry names, and it offers the desktop its icon in
// several sizes; under a window manager (Openbox), a second start brings
// the minimised window, or its open dialog, forward and ends the
// launcher's startup notification.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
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

// A window manager on the private server, and the test's own connection to
// it: the root window's messages, the windows' states, the active window.
class ManagedX {
 public:
  explicit ManagedX(const std::string& display) {
    wm_ = Spawn([&] {
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);  // Openbox's own defaults
      ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    });
    c_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    // Startup notification messages go to the root window for whoever
    // watches its properties.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
    managing_ = testsupport::WaitFor([&] { return !Property(root_, "_NET_SUPPORTING_WM_CHECK").empty(); },
                                     std::chrono::seconds(20));
  }
  ~ManagedX() {
    if (c_) xcb_disconnect(c_);
    if (wm_ > 0) {
      ::kill(wm_, SIGTERM);
      ::waitpid(wm_, nullptr, 0);
    }
  }
  ManagedX(const ManagedX&) = delete;
  ManagedX& operator=(const ManagedX&) = delete;
  bool Managing() const { return managing_; }

  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
  }
  // A property of 32-bit values (windows, atoms, states).
  std::vector<std::uint32_t> Property(xcb_window_t window, const char* name) {
    std::vector<std::uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (reply && reply->format == 32) {
      const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      values.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
  }
  // ICCCM's WM_STATE: 1 normal, 3 iconic; 0 when the window has none.
  std::uint32_t WmState(xcb_window_t window) {
    const std::vector<std::uint32_t> state = Property(window, "WM_STATE");
    return state.empty() ? 0 : state[0];
  }
  xcb_window_t ActiveWindow() {
    const std::vector<std::uint32_t> active = Property(root_, "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active[0];
  }
  // Asks the window manager to iconify the window, as a minimise button does.
  void Minimise(xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom("WM_CHANGE_STATE");
    event.data.data32[0] = 3;
    xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c_);
  }
  // The startup notification messages that reached the root window so far,
  // each put together from its 20-byte pieces.
  const std::vector<std::string>& StartupMessages() {
    const xcb_atom_t begin = Atom("_NET_STARTUP_INFO_BEGIN"), more = Atom("_NET_STARTUP_INFO");
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
      if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (m->format == 8 && (m->type == begin || m->type == more)) {
          std::string& text = pieces_[m->window];
          if (m->type == begin) text.clear();
          const char* bytes = reinterpret_cast<const char*>(m->data.data8);
          const std::size_t n = ::strnlen(bytes, 20);
          text.append(bytes, n);
          if (n < 20) {
            messages_.push_back(text);
            pieces_.erase(m->window);
          }
        }
      }
      std::free(e);
    }
    return messages_;
  }

 private:
  testsupport::TempDir config_;
  pid_t wm_ = -1;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  bool managing_ = false;
  std::map<xcb_window_t, std::string> pieces_;
  std::vector<std::string> messages_;
};

// The program on the display, with the launcher's startup ID when given.
pid_t StartQuorvane(const std::string& display, const std::string& home, const std::string& startupId) {
  return Spawn([&] {
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("QUORVANE_HOME", home.c_str(), 1);
    if (startupId.empty()) ::unsetenv("DESKTOP_STARTUP_ID");
    else ::setenv("DESKTOP_STARTUP_ID", startupId.c_str(), 1);
    ::execl(QUORVANE_BINARY, QUORVANE_BINARY, static_cast<char*>(nullptr));
  });
}

// The exit status of a process that ends by itself, or -1.
int ExitStatus(pid_t pid) {
  int status = -1;
  if (!testsupport::WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(30))) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopX11, ASecondStartBringsTheWindowForwardAndEndsItsStartupNotification) {
  for (const char* tool : {"Xvfb", "xwininfo", "openbox", "xdotool"})
    if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (packages xvfb, x11-utils, openbox, xdotool)";
  PrivateX x;
  ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
  ManagedX wm(x.Display());
  ASSERT_TRUE(wm.Managing()) << "Openbox did not take the display";
  testsupport::TempDir home;
  const pid_t first = StartQuorvane(x.Display(), home.path().string(), "first-start_TIME100");

  const std::regex mainWindow(R"((0x[0-9a-f]+) "Quorvane": \(.*\)\s+326x131)");
  std::smatch found;
  std::string tree;
  testsupport::WaitFor(
      [&] {
        tree = Output("xwininfo -display " + x.Display() + " -root -tree");
        return std::regex_search(tree, found, mainWindow);
      },
      std::chrono::seconds(60));
  ASSERT_FALSE(found.empty()) << tree;
  const auto window = static_cast<xcb_window_t>(std::stoul(found[1].str(), nullptr, 16));
  // Its own launch ended when the window came up (Qt's part).
  EXPECT_TRUE(testsupport::WaitFor([&] {
    const std::vector<std::string>& said = wm.StartupMessages();
    return std::find(said.begin(), said.end(), "remove: ID=first-start_TIME100") != said.end();
  })) << "the first start's own notification";
  ASSERT_TRUE(testsupport::WaitFor([&] { return wm.ActiveWindow() == window; })) << "the window has the focus";

  // Minimised, then started again from the menu: the window comes back,
  // active, the launcher hears the end of this start, and the second
  // copy ends with status 0.
  wm.Minimise(window);
  ASSERT_TRUE(testsupport::WaitFor([&] { return wm.WmState(window) == 3; })) << "iconic";
  const pid_t second = StartQuorvane(x.Display(), home.path().string(), "second-start_TIME200");
  EXPECT_EQ(ExitStatus(second), 0);
  EXPECT_TRUE(testsupport::WaitFor([&] { return wm.WmState(window) == 1; })) << "normal again";
  EXPECT_TRUE(testsupport::WaitFor([&] { return wm.ActiveWindow() == window; })) << "active again";
  EXPECT_TRUE(testsupport::WaitFor([&] {
    const std::vector<std::string>& said = wm.StartupMessages();
    return std::find(said.begin(), said.end(), "remove: ID=second-start_TIME200") != said.end();
  })) << "the second start's notification";

  // With a dialog open (C opens the client list), the dialog is the one
  // that comes forward; an ID with a space travels quoted.
  ASSERT_EQ(std::system(("DISPLAY=" + x.Display() + " xdotool key c").c_str()), 0);
  xcb_window_t dialog = 0;
  ASSERT_TRUE(testsupport::WaitFor([&] {
    dialog = wm.ActiveWindow();
    return dialog != 0 && dialog != window;
  })) << "the client list is open";
  wm.Minimise(window);
  ASSERT_TRUE(testsupport::WaitFor([&] { return wm.WmState(window) == 3; })) << "iconic with its dialog";
  const pid_t third = StartQuorvane(x.Display(), home.path().string(), "third start_TIME300");
  EXPECT_EQ(ExitStatus(third), 0);
  EXPECT_TRUE(testsupport::WaitFor([&] { return wm.WmState(window) == 1; })) << "normal again";
  EXPECT_TRUE(testsupport::WaitFor([&] { return wm.ActiveWindow() == dialog; })) << "the dialog is active";
  EXPECT_TRUE(testsupport::WaitFor([&] {
    const std::vector<std::string>& said = wm.StartupMessages();
    return std::find(said.begin(), said.end(), "remove: ID=\"third start_TIME300\"") != said.end();
  })) << "the third start's notification";

  ::kill(first, SIGTERM);
  EXPECT_EQ(ExitStatus(first), 0);
}

}  // namespace
