/*
 * Forks the program's binary in two ways: run to its end with its output gathered from files, or
 * left running until the object that owns it goes. The environment is changed in the child alone,
 * between fork and exec, so the test process keeps its own. A child that cannot get as far as the
 * program leaves by _exit, which skips the exit handlers it inherited from the test.
 */
#include "tests/app/program_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"

namespace app_test {

Outcome Quorvane(const std::string& home, std::vector<std::string> args, const RunWhere& where) {
  testsupport::TempDir io;
  const std::string out = where.stdoutFile.empty() ? io.File("out") : where.stdoutFile, err = io.File("err");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QUORVANE_HOME", home.c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    ::unsetenv("XDG_RUNTIME_DIR");  // as under cron, or in a root shell
    ::setenv("LC_ALL", where.locale.c_str(), 1);
    // Under the leak checker, its list of the suppressions it used would
    // stand on standard error beside the program's own words.
    if (const char* lsan = std::getenv("LSAN_OPTIONS"))
      ::setenv("LSAN_OPTIONS", (std::string(lsan) + ":print_suppressions=0").c_str(), 1);
    for (const std::string& variable : where.environment) {
      // Split at the first equals sign: A=b=c sets A to b=c.
      const std::size_t equals = variable.find('=');
      ::setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    if (!where.cwd.empty() && ::chdir(where.cwd.c_str()) != 0) ::_exit(125);
    // Opened after the chdir, so a relative stdoutFile is taken against where.cwd.
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
    std::vector<std::string> under = where.under;
    // The pointers borrow the strings' own buffers, so under and args must stay unchanged until
    // the exec. With under {strace, -f} and args {backup} the list is strace, -f, the binary,
    // backup, null, and execvp looks up strace.
    std::vector<char*> argv;
    for (std::string& a : under) argv.push_back(a.data());
    argv.push_back(const_cast<char*>(QUORVANE_BINARY));
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  Outcome r;
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (where.stdoutFile.empty()) r.out = testsupport::ReadFile(out);
  r.err = testsupport::ReadFile(err);
  return r;
}

RunningProgram::RunningProgram(const std::string& home) {
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setenv("QUORVANE_HOME", home.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::execl(QUORVANE_BINARY, QUORVANE_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The running program has made its settings file once it is up.
  testsupport::WaitFor([&] { return std::filesystem::exists(std::filesystem::path(home) / "quorvan.ini"); });
}

RunningProgram::~RunningProgram() {
  // After a failed fork pid_ is -1, and kill would take that as every process it may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace app_test
