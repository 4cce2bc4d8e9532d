#pragma once

namespace celwheel {

// How a dialog ended: accepted with the accept key, cancelled with Esc, or the host stopped while
// it waited for a key (the window was closed or the key script ran out), in which case it returns
// at once and leaves its box on the screen.
enum class DialogOutcome { Accepted, Cancelled, HostStopped };

}  // namespace celwheel
