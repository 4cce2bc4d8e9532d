#pragma once

namespace celwheel {

// The classic program, or tool mode: the classic program with commands on the slots that have none
// and keys that the classic ignores. Nothing else differs.
enum class EditorMode { Classic, Tools };

}  // namespace celwheel
