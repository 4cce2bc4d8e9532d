/*
 * Places equal-sized frames in a grid, copies them into one indexed picture and describes the
 * result as JSON. layoutSheet comes first; composeSheet and sheetJson both take its places by
 * frame index, so the layout must be made for the same number of frames in the same order. Sizes
 * are checked there, before the sheet's pixels are allocated.
 */
#include "export/sprite_sheet.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace celwheel {

namespace {

using Json = nlohmann::ordered_json;

Json rectangle(const Rect& place) {
  return {{"x", place.x1}, {"y", place.y1}, {"w", place.width()}, {"h", place.height()}};
}

}  // namespace

Result<SheetLayout> layoutSheet(int count, int frameWidth, int frameHeight, int columns,
                                int padding) {
  // The count must be at least 1, since across is the divisor below. Capping at the count keeps a
  // short row from leaving empty columns.
  const int across = columns <= 0 ? count : std::min(columns, count);
  // Rounds up so that a part-filled last row counts: 10 frames in 4 columns give 13 / 4 = 3 rows.
  const int down = (count + across - 1) / across;
  // Padding goes only between frames, not around the edge: 4 frames 32 wide with padding 2 take
  // 128 + 6 = 134. The sums are in long long so the limit is tested before anything is narrowed to
  // int.
  const long long width = static_cast<long long>(across) * frameWidth + (across - 1LL) * padding;
  const long long height = static_cast<long long>(down) * frameHeight + (down - 1LL) * padding;
  if (width * height > kMaxSheetPixels) {
    return Problem{Cause::Refused,
                   "the sheet would be " + std::to_string(width) + "x" + std::to_string(height) +
                       ", more than " + std::to_string(kMaxSheetPixels) +
                       " pixels: give --columns, or fewer frames or a smaller --scale"};
  }
  SheetLayout layout{static_cast<int>(width), static_cast<int>(height), {}};
  for (int i = 0; i < count; ++i) {
    const int x = (i % across) * (frameWidth + padding);
    const int y = (i / across) * (frameHeight + padding);
    // Rect corners are inclusive, hence the - 1: a 32-pixel frame at x 34 ends at 65.
    layout.places.push_back({x, y, x + frameWidth - 1, y + frameHeight - 1});
  }
  return layout;
}

IndexedFrame composeSheet(const std::vector<ReelFrame>& frames, const SheetLayout& layout) {
  IndexedFrame sheet{layout.width, layout.height, {}};
  // The new elements are zero, which leaves the padding and any unused cells of the last row in
  // colour 0.
  sheet.indices.resize(static_cast<std::size_t>(layout.width) *
                       static_cast<std::size_t>(layout.height));
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const IndexedFrame& frame = frames[i].picture;
    const Rect& place = layout.places.at(i);
    for (int y = 0; y < frame.height; ++y) {
      // Rows are copied one by one because the sheet's rows are longer than the frame's whenever
      // there is more than one column.
      const auto from = frame.indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
      const auto to = sheet.indices.begin() +
                      static_cast<std::ptrdiff_t>(place.y1 + y) * layout.width + place.x1;
      std::copy(from, from + frame.width, to);
    }
  }
  return sheet;
}

std::string sheetJson(const Reel& reel, const SheetLayout& layout,
                      const SheetDescription& description) {
  // An ordered object keeps the frames in reel order. Names are the keys, so a repeated one would
  // overwrite the earlier frame; cutReel makes them unique.
  Json frames = Json::object();
  for (std::size_t i = 0; i < reel.frames.size(); ++i) {
    const Rect& place = layout.places.at(i);
    const Json size = {{"w", place.width()}, {"h", place.height()}};
    // Frames are stored upright and uncropped, so the source rectangle starts at 0,0 and has the
    // size of the frame itself.
    frames[reel.frames[i].name] = {
        {"frame", rectangle(place)},
        {"rotated", false},
        {"trimmed", false},
        {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", place.width()}, {"h", place.height()}}},
        {"sourceSize", size},
        {"duration", description.timesMs.at(i)},
    };
  }
  Json tags = Json::array();
  for (const ReelTag& tag : reel.tags) {
    tags.push_back(
        {{"name", tag.name}, {"from", tag.from}, {"to", tag.to}, {"direction", "forward"}});
  }
  const Json meta = {
      {"app", "celwheel"},
      {"image", description.image},
      {"format", "I8"},
      {"size", {{"w", layout.width}, {"h", layout.height}}},
      {"scale", std::to_string(description.scale)},
      {"frameTags", tags},
  };
  // A file's name that is not UTF-8 is shown with replacement characters rather than refused.
  return Json{{"frames", frames}, {"meta", meta}}.dump(1, '\t', false,
                                                       Json::error_handler_t::replace) +
         "\n";
}

}  // namespace celwheel
