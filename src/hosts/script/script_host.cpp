/*
 * Plays a script into the keyboard, from a stored script or a live stream. pumpInput presses at
 * most one key a call, and only when the keyboard holds none and no trap is pending.
 */
#include "hosts/script/script_host.h"

#include <chrono>
#include <thread>

namespace celwheel {

std::optional<KeyString> ScriptHost::nextKey(InputWait wait) {
  if (stream_ == nullptr) return script_.next(position_);
  for (;;) {
    if (auto key = stream_->script().next(position_)) return key;
    const auto more =
        wait == InputWait::UntilInput ? KeyStream::Wait::UntilMore : KeyStream::Wait::No;
    if (stream_->readMore(more) == KeyStream::Reading::Ended) {
      // The read that ended the stream may also have completed a token, so the script is asked
      // once more.
      return stream_->script().next(position_);
    }
    // When waiting, the loop goes on instead: a block may hold only part of a token.
    if (wait == InputWait::NoWait && stream_->script().finished(position_)) return std::nullopt;
  }
}

void ScriptHost::pumpInput(InputWait wait) {
  if (typed && wait == InputWait::NoWait) return;
  if (!keyboard_.hasKeys() && !keyboard_.trapPending()) {
    if (auto key = nextKey(wait)) {
      if (onKey) onKey(++keysTaken_);
      keyboard_.press(*key);
      return;
    }
  }
  // No key is left to end this wait, so the run stops.
  if (wait == InputWait::UntilInput && !keyboard_.hasKeys() && !keyboard_.trapPending()) {
    quit_ = true;
  }
}

void ScriptHost::present() {
  if (onPresent) onPresent();
}

void ScriptHost::delaySteps(std::int64_t steps) {
  delayStepsTaken_ += steps;
  if (onDelay) onDelay(steps);
  if (delayStepUs_ > 0)
    std::this_thread::sleep_for(std::chrono::microseconds(steps * delayStepUs_));
}

}  // namespace celwheel
