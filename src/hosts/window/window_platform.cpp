#include "hosts/window/window_platform.h"

#include <cstdlib>

namespace celwheel {

void nameWindowClass(const char* name) {
  // SDL reads these from the environment only; a value set there already is kept.
  setenv("SDL_VIDEO_X11_WMCLASS", name, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", name, 0);
}

std::string whyNoDisplay(const std::string& error) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return "no display: DISPLAY is not set";
  }
  return "no display: " + error;
}

}  // namespace celwheel
