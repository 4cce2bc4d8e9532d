#pragma once
// What the program needs of the place it runs in: input moved into the keyboard, the display shown,
// and timed waits. The window, the page and the key script each implement it; commands never know
// which one they run under.
#include <cstdint>
#include <string_view>

namespace celwheel {

enum class InputWait { NoWait, UntilInput };

// Where the editor is, for a host that explains it beside the screen: the keys that work there,
// and what the box, the slot under the toolbar pointer or the active tool says. Both are the
// editor's own words; a host shows them and never works them out.
struct Place {
  std::string_view keys;
  std::string_view says;
};

class Host {
 public:
  virtual ~Host() = default;

  // Moves waiting input into the keyboard. UntilInput blocks until at least one key arrives or the
  // host is asked to stop; it shows the display first, so what the program drew is on screen while
  // it waits.
  virtual void pumpInput(InputWait wait) = 0;
  // Shows what the display holds now.
  virtual void present() = 0;
  // Waits `steps` delay steps, keeping input flowing into the keyboard. Returns early when the host
  // is asked to stop.
  virtual void delaySteps(std::int64_t steps) = 0;
  // The user closed the window, or the key script ran out while the program waited for a key.
  [[nodiscard]] virtual bool quitRequested() const = 0;
  // What a title bar outside the emulated screen shows: the animation's name once it was saved or
  // loaded (empty before), and whether the picture has changed since. Hosts without one ignore it.
  virtual void showTitle(std::string_view /*name*/, bool /*changed*/) {}
  // The editor has moved to another place: the drawing loop, a toolbar slot, a box, a chooser.
  virtual void showPlace(const Place& /*place*/) {}
  // The pen as the editor now holds it, in its own words ("pen down, circle"): up or down and, in
  // tool mode, the active tool. Nothing on the emulated screen shows it, so a host may.
  virtual void showPen(std::string_view /*pen*/) {}
  // The request to stop is the user's closing of the window, which the program may decline; a
  // stop of any other kind (a signal, a script run out) is not.
  [[nodiscard]] virtual bool closeRequested() const { return false; }
  // Declines one close request: the host goes on as before it.
  virtual void declineClose() {}
};

}  // namespace celwheel
