/* Runs a program and writes the largest resident set it reached, in KiB, to
 * a file: a small process of its own between the benchmark and the program,
 * since a child's peak counts the memory of the process it was forked from.
 * Usage: run_measured PEAKFILE PROGRAM ARGS... ; exits with the program's status. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 2;
  FILE* peak = fopen(argv[1], "w");
  if (!peak) return 2;
  fprintf(peak, "%ld\n", usage.ru_maxrss);
  fclose(peak);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
