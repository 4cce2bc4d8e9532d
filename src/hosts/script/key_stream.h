#pragma once
// A key script from a pipe, taken as its writer sends it: each key is there as soon as the white
// space after it is, so a program at the other end drives the editor live. Reading stops at the
// first error, at the end of the pipe, or past the key file limit.
#include <optional>
#include <string>

#include "hosts/script/key_script.h"

namespace celwheel {

class KeyStream {
 public:
  // Standard input ("-") or a FIFO of that name, when it is a pipe; nullopt for anything else
  // (which is read whole, as a file) or when it cannot be opened.
  static std::optional<KeyStream> openPipe(const std::string& path);
  KeyStream(KeyStream&& other) noexcept;
  KeyStream& operator=(KeyStream&&) = delete;
  KeyStream(const KeyStream&) = delete;
  KeyStream& operator=(const KeyStream&) = delete;
  ~KeyStream();

  enum class Wait { No, UntilMore };
  // Feeds what has arrived into the script, waiting for more first if asked; false once nothing
  // more will come (the end, an error, or the limit).
  bool readMore(Wait wait);

  [[nodiscard]] KeyScript& script() { return reader_.script(); }
  // Why reading stopped early: the script's error, or the pipe's (empty at a plain end).
  [[nodiscard]] const std::optional<KeyScriptError>& scriptError() const;
  [[nodiscard]] const std::string& pipeProblem() const { return pipeProblem_; }

 private:
  KeyStream(int fd, bool owned) : fd_(fd), owned_(owned) {}

  int fd_ = -1;
  bool owned_ = false;
  bool ended_ = false;
  std::size_t bytesRead_ = 0;
  KeyScriptReader reader_;
  std::string pipeProblem_;
};

}  // namespace celwheel
