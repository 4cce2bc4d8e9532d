/*
 * Turns host input into key events, looking for the end of the run before the trap and the keys.
 */
#include "machine/platform.h"

namespace celwheel {

bool Platform::quitRequested() {
  // An agreed close stays in force through leaving_, although the host's own request was declined.
  if (!host_.quitRequested()) return leaving_;
  if (!closeQuestion_ || asking_ || !host_.closeRequested()) return true;
  asking_ = true;
  // Declined before asking: otherwise a poll made by the question would meet this same close with
  // asking_ set and quit at once.
  host_.declineClose();
  leaving_ = closeQuestion_();
  asking_ = false;
  return leaving_;
}

KeyEvent Platform::poll() {
  host_.pumpInput(InputWait::NoWait);
  if (quitRequested()) return {KeyEvent::Kind::Quit, {}};
  if (keyboard_.takeTrap()) return {KeyEvent::Kind::Trap, {}};
  if (auto key = keyboard_.take()) return {KeyEvent::Kind::Key, std::move(*key)};
  return {};
}

KeyEvent Platform::waitKey() {
  for (;;) {
    KeyEvent event = poll();
    if (event.kind != KeyEvent::Kind::None) return event;
    if (beforeWaiting) beforeWaiting();
    host_.pumpInput(InputWait::UntilInput);
  }
}

WaitEnd Platform::delaySteps(std::int64_t steps) {
  if (steps > 0) host_.delaySteps(steps);
  return quitRequested() ? WaitEnd::HostStopped : WaitEnd::Waited;
}

}  // namespace celwheel
