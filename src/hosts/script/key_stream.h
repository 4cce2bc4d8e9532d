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
  enum class Reading { GoesOn, Ended };
  // Feeds what has arrived into the script, waiting for more first if asked; Ended once nothing
  // more will come (the end, an error, or the limit).
  Reading readMore(Wait wait);

  [[nodiscard]] KeyScript& script() { return reader_.script(); }
  // Why reading stopped early: the script's error (Cause::Damaged, as readKeyFile gives it), or
  // the pipe's; nothing at a plain end.
  [[nodiscard]] Result<void> ending() const;

 private:
  KeyStream(int fd, bool owned) : fd_(fd), owned_(owned) {}

  int fd_ = -1;
  bool owned_ = false;
  bool ended_ = false;
  std::size_t bytesRead_ = 0;
  KeyScriptReader reader_;
  std::optional<Problem> pipeProblem_;
};

}  // namespace celwheel
