#pragma once
// Frames of one size laid out in a sheet: rows of `columns` frames, left to right and top to
// bottom, `padding` pixels of colour 0 between them; and the layout as the JSON that game engines
// read (the hash form: each frame by name with its rectangle and time, the source files as tags).
#include <string>
#include <vector>

#include "export/export_frames.h"
#include "export/reel.h"
#include "result/result.h"

namespace celwheel {

// The most pixels a sheet may have (as the largest picture import reads).
inline constexpr long long kMaxSheetPixels = 1LL << 24;

struct SheetLayout {
  int width = 0;
  int height = 0;
  std::vector<Rect> places;  // inclusive, one per frame in order
};

// `columns` 0 or above the count puts every frame in one row. A sheet larger than
// kMaxSheetPixels is refused with what to change.
Result<SheetLayout> layoutSheet(int count, int frameWidth, int frameHeight, int columns,
                                int padding);

IndexedFrame composeSheet(const std::vector<ReelFrame>& frames, const SheetLayout& layout);

struct SheetDescription {
  std::string image;  // the sheet's file name, as the JSON beside it refers to it
  int scale = 1;
  std::vector<int> timesMs;  // one per frame
};

std::string sheetJson(const Reel& reel, const SheetLayout& layout,
                      const SheetDescription& description);

}  // namespace celwheel
