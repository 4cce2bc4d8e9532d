#pragma once
// The animation itself: the panels startPanel..endPanel shown one after the other in the edit
// cell, repeatCount + 1 times, between two pauses, with the edit cell's own picture put back at
// the end. Where the mode's rules keep keys, Esc after any frame ends it at once and every other
// key typed while it plays stays in the keyboard for what follows; otherwise one poll after each
// pass takes a key, and Esc ends the passes.
#include <cstdint>

#include "editor/editor.h"

namespace celwheel {

inline constexpr std::int64_t kPlaybackPauseSteps = 2000;

enum class AnimationEnd { Played, HostStopped };

// The toolbar must still be up: it is closed here before any panel is captured.
AnimationEnd playAnimation(Editor& editor);
// The same with no toolbar open (tool mode's P, from the drawing loop).
AnimationEnd playPanels(Editor& editor);

}  // namespace celwheel
