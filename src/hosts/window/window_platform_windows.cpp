#include "hosts/window/window_platform.h"

namespace celwheel {

// Windows groups a program's windows by the program itself.
void nameWindowClass(const char* /*name*/) {}

std::string whyNoDisplay(const std::string& error) {
  return "no display: " + error;
}

}  // namespace celwheel
