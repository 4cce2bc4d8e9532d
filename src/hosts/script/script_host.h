#pragma once
// The scripted host: no window; every keyboard poll takes the next key of the script, and a wait
// for a key after the script's end stops the run. Delay steps last `delayStepUs` (0 by default).
// A script from a pipe is played as it arrives: a wait for a key waits for the pipe.
#include <cstdint>
#include <functional>

#include "hosts/script/key_script.h"
#include "hosts/script/key_stream.h"
#include "machine/display.h"
#include "machine/host.h"
#include "machine/keyboard.h"

namespace celwheel {

class ScriptHost final : public Host {
 public:
  ScriptHost(Keyboard& keyboard, KeyScript script, std::int64_t delayStepUs = 0)
      : keyboard_(keyboard), script_(std::move(script)), delayStepUs_(delayStepUs) {}
  // Keys from `stream`, which outlives the host.
  ScriptHost(Keyboard& keyboard, KeyStream& stream, std::int64_t delayStepUs = 0)
      : keyboard_(keyboard), stream_(&stream), delayStepUs_(delayStepUs) {}

  void pumpInput(InputWait wait) override;
  void present() override;
  void delaySteps(std::int64_t steps) override;
  [[nodiscard]] bool quitRequested() const override { return quit_; }
  void showPlace(const Place& place) override {
    if (onPlace) onPlace(place);
  }
  void showPen(std::string_view pen) override {
    if (onPen) onPen(pen);
  }

  // Seams for tests: called on every present, on every delay, at every place, at every change of
  // the pen, and with each key's number (from 1) just before the program gets it.
  std::function<void()> onPresent;
  std::function<void(std::int64_t)> onDelay;
  std::function<void(const Place&)> onPlace;
  std::function<void(std::string_view)> onPen;
  std::function<void(std::uint64_t)> onKey;
  // Each key arrives only while the program waits for one, as a person's typing does.
  bool typed = false;

  [[nodiscard]] std::int64_t delayStepsTaken() const { return delayStepsTaken_; }
  [[nodiscard]] bool scriptExhausted() const { return keys().finished(position_); }

 private:
  [[nodiscard]] const KeyScript& keys() const {
    return stream_ != nullptr ? stream_->script() : script_;
  }
  std::optional<KeyString> nextKey(InputWait wait);

  Keyboard& keyboard_;
  KeyScript script_;
  KeyStream* stream_ = nullptr;
  std::int64_t delayStepUs_;
  KeyScript::Position position_;
  bool quit_ = false;
  std::int64_t delayStepsTaken_ = 0;
  std::uint64_t keysTaken_ = 0;
};

}  // namespace celwheel
