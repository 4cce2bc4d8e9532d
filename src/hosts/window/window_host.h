#pragma once
// The window host: an SDL2 window showing the display with the original 4:3 look (or square
// pixels), keys from the keyboard, and waits that block in the event queue so an idle editor uses
// no CPU.
#include <cstdint>
#include <memory>
#include <string>

#include "machine/display.h"
#include "machine/host.h"
#include "machine/keyboard.h"
#include "machine/picture_layout.h"
#include "result/result.h"

namespace celwheel {

// The window's class (WM_CLASS, and the app id under Wayland), as the desktop entry's
// StartupWMClass names it.
inline constexpr const char* kWindowClass = "celwheel";

class WindowHost : public Host {
 public:
  // The window, or why none can be opened (a few words).
  static Result<std::unique_ptr<WindowHost>> open(Display& display, Keyboard& keyboard,
                                                  std::int64_t delayStepUs,
                                                  PixelShape shape = PixelShape::Classic);
};

}  // namespace celwheel
