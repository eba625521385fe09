// The real program on a Wayland compositor (a headless Weston of the test's
// own): each window of fixed size tells the compositor so, its minimum
// size being its maximum, so that the compositor offers no maximising and
// no resizing. Read from the program's side of the protocol
// (WAYLAND_DEBUG=client).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"

namespace {

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

pid_t Spawn(const std::string& runtime, const std::string& out, const std::vector<std::string>& argv,
            const std::map<std::string, std::string>& env) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    if (!std::freopen(out.c_str(), "w", stderr) || !std::freopen(out.c_str(), "a", stdout)) ::_exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return pid;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

TEST(DesktopWayland, EveryWindowOfFixedSizeTellsTheCompositorItsMinimumIsItsMaximum) {
  if (!Have("weston")) GTEST_SKIP() << "weston is not installed (package weston)";
  if (!std::filesystem::exists(QT_PLUGIN_DIR "/platforms/libqwayland-generic.so"))
    GTEST_SKIP() << "Qt's Wayland platform is not installed (package qt6-wayland)";
  testsupport::TempDir runtime, home, logs;
  ::chmod(runtime.path().c_str(), 0700);
  const pid_t weston = Spawn(runtime.path().string(), logs.File("weston"),
                             {"weston", "--backend=headless-backend.so", "--socket=quorvane-test", "--idle-time=0"}, {});
  ASSERT_TRUE(testsupport::WaitFor([&] { return std::filesystem::exists(runtime.File("quorvane-test")); },
                                   std::chrono::seconds(30)))
      << "weston did not start: " << testsupport::ReadFile(logs.File("weston"));
  const pid_t program = Spawn(runtime.path().string(), logs.File("program"), {QUORVANE_BINARY},
                              {{"WAYLAND_DISPLAY", "quorvane-test"},
                               {"QT_QPA_PLATFORM", "wayland"},
                               {"WAYLAND_DEBUG", "client"},
                               {"QUORVANE_HOME", home.path().string()}});
  // The main window's inside is 326 x 131; its toplevel says so as both
  // bounds (and the splash its own).
  const std::regex bound(R"(xdg_toplevel@(\d+)\.set_(min|max)_size\((\d+), (\d+)\))");
  std::map<std::string, std::map<std::string, std::string>> bounds;  // toplevel, min/max, "w x h"
  const bool told = testsupport::WaitFor(
      [&] {
        const std::string log = testsupport::ReadFile(logs.File("program"));
        bounds.clear();
        for (auto it = std::sregex_iterator(log.begin(), log.end(), bound); it != std::sregex_iterator(); ++it)
          bounds[(*it)[1]][(*it)[2]] = (*it)[3].str() + " x " + (*it)[4].str();
        for (const auto& [toplevel, sizes] : bounds)
          if (sizes.count("max") && sizes.at("max") == "326 x 131") return true;
        return false;
      },
      std::chrono::seconds(60));
  End(program);
  End(weston);
  ASSERT_TRUE(told) << testsupport::ReadFile(logs.File("program")).substr(0, 4000);
  for (const auto& [toplevel, sizes] : bounds) {
    SCOPED_TRACE("xdg_toplevel@" + toplevel);
    ASSERT_TRUE(sizes.count("min") && sizes.count("max"));
    EXPECT_EQ(sizes.at("min"), sizes.at("max"));
  }
}

}  // namespace
