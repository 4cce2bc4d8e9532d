#include "platform/draw_string.h"

// Placeholder; the interpreter is filled in separately.
namespace celwheel {

void drawString(Graphics&, std::string_view) {}

}  // namespace celwheel
