// A second start of the real program while the first runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"

namespace {

using testsupport::WaitFor;

// Only the parent returns, as the child becomes the program or exits with 127; the caller has to
// reap the pid.
pid_t Start(const std::string& home) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QUORVANE_HOME", home.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::execl(QUORVANE_BINARY, QUORVANE_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

TEST(SingleInstance, ASecondStartEndsAtOnceAndLeavesTheFirstRunning) {
  testsupport::TempDir home;
  pid_t first = Start(home.path().string());
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(home.File("scharges.db")); }));
  // Taken before the second start, as the baseline that shows whether that start rewrote the
  // settings.
  std::string settings = testsupport::ReadFile(home.File("quorvan.ini"));

  pid_t second = Start(home.path().string());
  int status = -1;
  // WNOHANG makes waitpid return 0 while the second copy runs, so the test polls instead of
  // blocking on a copy that stays up.
  ASSERT_TRUE(WaitFor([&] { return ::waitpid(second, &status, WNOHANG) == second; }));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Zero means the child exists and has not changed state; an ended first copy would give its pid.
  EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0) << "the first copy is still running";
  EXPECT_EQ(testsupport::ReadFile(home.File("quorvan.ini")), settings);

  ::kill(first, SIGTERM);
  ::waitpid(first, &status, 0);
}

}  // namespace
