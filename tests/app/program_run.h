// The real program run as a shell user runs it: `quorvane ARGS...` with a
// data home, no display and no runtime folder (as under cron), its output
// and exit status.
#pragma once

#include <string>
#include <vector>

namespace app_test {

struct Outcome {
  int status = -1;  // the exit status; -1 when it ended by a signal
  int signal = 0;   // the signal that ended it, or 0
  std::string out, err;
};

struct RunWhere {
  std::string cwd;         // the working folder; the test's own when empty
  std::string stdoutFile;  // standard output goes there (and is not read back) when set
  std::string locale = "C.UTF-8";  // LC_ALL: the messages' quotation marks follow its character set
  std::vector<std::string> under = {};  // a program that runs it (strace and its options), found on PATH; none when empty
  std::vector<std::string> environment = {};  // NAME=VALUE set after all of the above (a desktop's, a PATH)
};

Outcome Quorvane(const std::string& home, std::vector<std::string> args, const RunWhere& where = {});

// The desktop program running on `home` under the offscreen platform, up
// once it has written its settings file; ended when this goes.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& home);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

 private:
  int pid_ = -1;
};

}  // namespace app_test
