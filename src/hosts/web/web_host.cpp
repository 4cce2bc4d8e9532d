#include "hosts/web/web_host.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "hosts/web/page.h"

namespace celwheel {

namespace {

constexpr double kDelayStepMs = 1.0;
// Less than this is not slept: a browser timer is not that fine.
constexpr double kShortestSleepMs = 1.0;
// Browsers stretch short timers to about 4 ms. A delay that starts this soon after the last one
// ended continues that one's timeline, so what a timer overslept, and the time spent drawing
// between delays, is taken off the next delays instead of adding up.
constexpr double kCatchUpMs = 20.0;

}  // namespace

void WebHost::pumpInput(InputWait wait) {
  takeKeys();
  if (wait == InputWait::NoWait) return;
  while (!keyboard_.hasKeys() && !keyboard_.trapPending()) {
    show();
    celwheel_page_wait_key();
    takeKeys();
  }
}

// The browser paints the canvas only while the program waits, so the display is put on it right
// before each wait (show), not at every present: frames drawn between two waits would never be
// seen.
void WebHost::present() {}

void WebHost::delaySteps(std::int64_t steps) {
  const double now = celwheel_page_now();
  const double start = now - timeline_ < kCatchUpMs ? timeline_ : now;
  timeline_ = start + static_cast<double>(std::max<std::int64_t>(steps, 0)) * kDelayStepMs;
  for (;;) {
    takeKeys();
    const double left = timeline_ - celwheel_page_now();
    if (left < kShortestSleepMs) return;
    show();
    celwheel_page_sleep(left);
  }
}

void WebHost::show() {
  display_.render(frame_);
  const std::size_t count = frame_.pixels.size();
  pixels_.resize(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const Rgb colour = frame_.pixels[i];
    pixels_[i * 4] = static_cast<std::uint8_t>(colour >> 16);
    pixels_[i * 4 + 1] = static_cast<std::uint8_t>(colour >> 8);
    pixels_[i * 4 + 2] = static_cast<std::uint8_t>(colour);
    pixels_[i * 4 + 3] = 255;
  }
  // Only the rows that changed go to the canvas; often none did.
  const auto rowBytes = static_cast<std::size_t>(frame_.width) * 4;
  const bool sameSize = shown_.size() == pixels_.size() && shownWidth_ == frame_.width;
  int first = 0;
  int last = frame_.height - 1;
  if (sameSize) {
    const auto rowChanged = [&](int row) {
      const std::size_t at = static_cast<std::size_t>(row) * rowBytes;
      return std::memcmp(pixels_.data() + at, shown_.data() + at, rowBytes) != 0;
    };
    while (first <= last && !rowChanged(first)) ++first;
    if (first > last) return;
    while (!rowChanged(last)) --last;
  }
  shown_ = pixels_;
  shownWidth_ = frame_.width;
  celwheel_page_show(pixels_.data(), frame_.width, frame_.height, first, last - first + 1);
}

void WebHost::takeKeys() {
  std::array<char, 2> key{};
  for (int length = celwheel_page_take_key(key.data()); length > 0;
       length = celwheel_page_take_key(key.data())) {
    keyboard_.press(KeyString(key.data(), static_cast<std::size_t>(length)));
  }
}

}  // namespace celwheel
