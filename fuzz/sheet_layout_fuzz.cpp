// Any bytes as a sheet's JSON layout, for a sheet of 826 x 59: every outcome is a refusal or at
// most kMaxLayoutFrames frames that lie inside the sheet, each trimmed one inside its source frame.
#include <cstdlib>
#include <span>

#include "import/sheet_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kWidth = 826;
  constexpr int kHeight = 59;
  const auto frames =
      celwheel::readSheetLayout(std::span<const std::uint8_t>(data, size), "fuzz", kWidth, kHeight);
  if (!frames) return 0;
  if (frames->empty() || frames->size() > celwheel::kMaxLayoutFrames) std::abort();
  for (const celwheel::SheetFrame& frame : *frames) {
    const celwheel::Rect& r = frame.place;
    if (r.x1 < 0 || r.y1 < 0 || r.x1 > r.x2 || r.y1 > r.y2 || r.x2 >= kWidth || r.y2 >= kHeight) {
      std::abort();
    }
    if (const auto& source = frame.untrimmed) {
      if (source->at.x < 0 || source->at.y < 0 || source->at.x + r.width() > source->width ||
          source->at.y + r.height() > source->height) {
        std::abort();
      }
    }
  }
  return 0;
}
