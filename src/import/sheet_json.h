#pragma once
// The layout of a sprite sheet as the JSON beside it gives it, in the hash form (`frames` an
// object of frames by name) or the array form (`frames` a list, each with its `filename`), as
// sprite packers and game engines write and read it. Frames are taken in the order the file lists
// them; each must lie inside the sheet. A trimmed frame is put back where it lay in its source
// frame; a rotated one is refused with what to do.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "machine/geometry.h"
#include "result/result.h"

namespace celwheel {

// More frames than any sheet worth importing; a file that lists more is refused as it is read.
inline constexpr std::size_t kMaxLayoutFrames = 10000;
inline constexpr std::size_t kMaxLayoutBytes = std::size_t{8} << 20;

// Where a trimmed frame's pixels lay in the frame they were cut from.
struct Untrimmed {
  int width = 0;  // the source frame's size
  int height = 0;
  Point at;  // the trimmed pixels' top-left in it
};

struct SheetFrame {
  std::string name;
  Rect place;  // inclusive, in the sheet's pixels
  std::optional<Untrimmed> untrimmed;
};

// The largest source frame a trimmed frame may come from.
inline constexpr int kMaxSourceSide = 8192;

// A problem is a line naming `where`.
Result<std::vector<SheetFrame>> readSheetLayout(std::span<const std::uint8_t> json,
                                                const std::string& where, int sheetWidth,
                                                int sheetHeight);

}  // namespace celwheel
