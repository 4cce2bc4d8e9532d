#include "platform/window_host.h"

namespace celwheel {

std::unique_ptr<WindowHost> WindowHost::open(Display&, Keyboard&, std::int64_t, std::string& error) {
  error = "the window is not available in this build";
  return nullptr;
}

}  // namespace celwheel
