#pragma once
// The animation itself: the panels startPanel..endPanel shown one after the other in the edit
// cell, repeatCount + 1 times, between two pauses, with the edit cell's own picture put back at
// the end.
#include <cstdint>

#include "editor/editor.h"

namespace celwheel {

inline constexpr std::int64_t kPlaybackPauseSteps = 2000;

enum class AnimationEnd { Played, HostStopped };

// The toolbar must still be up: it is closed here before any panel is captured.
AnimationEnd playAnimation(Editor& editor);

}  // namespace celwheel
