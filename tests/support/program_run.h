#pragma once
// Runs the real binary through the shell, as a user would, and collects what it says.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace celwheel::testing {

struct ProgramResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// `arguments` go to the shell after the binary's path, so they may hold redirections and pipes.
inline ProgramResult runBinary(const std::string& arguments) {
  const std::string command = std::string(CELWHEEL_BINARY) + " " + arguments + " 2>&1";
  ProgramResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 256> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) result.output += chunk.data();
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace celwheel::testing
