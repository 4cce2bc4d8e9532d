#pragma once
// Whether the backslash separates a path's parts on this system, as on Windows.

namespace celwheel {

extern const bool kBackslashSeparates;

}  // namespace celwheel
