#pragma once
// The system's side of reading keys from a pipe: opening it, asking whether anything has arrived
// without waiting, reading what has, closing it.
#include <cstddef>
#include <optional>
#include <string>

#include "result/result.h"

namespace celwheel {

struct KeyPipe {
  int fd = -1;
  bool owned = false;  // standard input stays open
};

// Standard input ("-") or a pipe of that name, when it is a pipe; nullopt for anything else.
std::optional<KeyPipe> openKeyPipe(const std::string& path);
// True when the pipe holds nothing yet and has not ended.
bool keyPipeIsEmpty(int fd);
// The bytes read into `into`, waiting for some; 0 at the end.
Result<std::size_t> readKeyPipe(int fd, char* into, std::size_t size);
void closeKeyPipe(int fd);

}  // namespace celwheel
