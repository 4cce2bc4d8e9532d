#pragma once
// The web page host: the display drawn on the page's canvas, keys from the page's key events, and
// waits that hand the browser its thread back, so that the page paints and takes events while the
// program waits and an idle page uses no CPU.
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/keyboard.h"

namespace celwheel {

class WebHost final : public Host {
 public:
  WebHost(Display& display, Keyboard& keyboard) : display_(display), keyboard_(keyboard) {}

  void pumpInput(InputWait wait) override;
  void present() override;
  void delaySteps(std::int64_t steps) override;
  // A page is left by closing it, which ends everything at once.
  [[nodiscard]] bool quitRequested() const override { return false; }

 private:
  void takeKeys();
  // Puts on the canvas what the display shows, where it differs from what the canvas holds.
  void show();

  Display& display_;
  Keyboard& keyboard_;
  RgbImage frame_;
  std::vector<std::uint8_t> pixels_;  // the frame as the canvas takes it
  std::vector<std::uint8_t> shown_;   // what the canvas shows now
  int shownWidth_ = 0;
  double timeline_ = 0;  // page clock at which the last delay ends
};

}  // namespace celwheel
