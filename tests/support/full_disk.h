#pragma once
// A disk that fills up for real, through the file-size limit of a child process (POSIX only).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "io/atomic_file.h"

namespace celwheel::testing {

// Runs `body` in a child process whose files may not grow past `limitBytes`, a disk that fills up
// for real; the result is the child's exit status (body's return value). The child starts with the
// file-size signal at its default, which kills, and takes the program's own start-up step for it.
inline int runOnFullDisk(rlim_t limitBytes, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    letWritesPastTheFileSizeLimitFail();
    const rlimit limit{limitBytes, limitBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Keys that reach each command from a fresh start.

}  // namespace celwheel::testing
