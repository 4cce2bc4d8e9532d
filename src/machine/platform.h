#pragma once
// The platform objects the editor is given: display, keyboard and host, with the keyboard polls
// that every key loop uses.
#include <cstdint>
#include <functional>

#include "machine/display.h"
#include "machine/host.h"
#include "machine/key_string.h"
#include "machine/keyboard.h"

namespace celwheel {

// How a wait ended: it ran its course, or the host was asked to stop during it.
enum class WaitEnd { Waited, HostStopped };

struct KeyEvent {
  enum class Kind { None, Key, Trap, Quit };
  Kind kind = Kind::None;
  KeyString key;

  [[nodiscard]] bool isKey(const KeyString& k) const { return kind == Kind::Key && key == k; }
  [[nodiscard]] bool isKey(char c) const {
    return kind == Kind::Key && key.size() == 1 && key[0] == c;
  }
  [[nodiscard]] bool quit() const { return kind == Kind::Quit; }
};

class Platform {
 public:
  Platform(Display& display, Keyboard& keyboard, Host& host)
      : display_(display), keyboard_(keyboard), host_(host) {}

  // One poll that never waits: the F1 trap (when on and pressed) ahead of the buffered keys.
  KeyEvent poll();
  // Polls until a key string, the trap or a request to stop arrives; blocks in the host meanwhile.
  KeyEvent waitKey();
  WaitEnd delaySteps(std::int64_t steps);
  void present() { host_.present(); }
  // The run is to end: the host stops, or the user closed the window and the close question (when
  // one is set) let the program go.
  [[nodiscard]] bool quitRequested();
  // Asked, with the close declined meanwhile, when the user closes the window; true lets the run
  // end. A close while it asks ends the run at once.
  void setCloseQuestion(std::function<bool()> ask) { closeQuestion_ = std::move(ask); }

  [[nodiscard]] Display& display() { return display_; }
  [[nodiscard]] Graphics& graphics() { return display_.graphics(); }
  [[nodiscard]] Keyboard& keyboard() { return keyboard_; }
  [[nodiscard]] Host& host() { return host_; }

  // Called whenever a wait for a key is about to block, the moment when what the program did for
  // the keys before is complete.
  std::function<void()> beforeWaiting;

 private:
  Display& display_;
  Keyboard& keyboard_;
  Host& host_;
  std::function<bool()> closeQuestion_;
  bool asking_ = false;
  bool leaving_ = false;
};

}  // namespace celwheel
