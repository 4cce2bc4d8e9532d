#include "hosts/script/script_host.h"

#include <chrono>
#include <thread>

namespace celwheel {

void ScriptHost::pumpInput(InputWait wait) {
  if (!keyboard_.hasKeys() && !keyboard_.trapPending()) {
    if (auto key = script_.next(position_)) {
      keyboard_.press(*key);
      return;
    }
  }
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
