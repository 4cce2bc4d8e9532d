#pragma once
// The work screen an import writes: what the editor shows after its set-up (the fourteen panel
// frames and the edit cell frame on a clear screen), the frames in panels 1..N and the first frame
// in the edit cell as well.
#include <vector>

#include "import/frame_placement.h"
#include "layout/fixed_tables.h"
#include "machine/graphics_memory.h"

namespace celwheel {

// At most kPanelCount cells; panels without one stay empty.
GraphicsMemory importedWorkScreen(const std::vector<CellPicture>& cells, const FixedTables& tables);

}  // namespace celwheel
