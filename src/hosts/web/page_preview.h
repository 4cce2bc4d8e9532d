#pragma once
// The looping preview beside the page's canvas: panels 1 to the last with anything drawn, taken
// from the picture as the history last settled it (so no cursor arrow, toolbar or box is ever in
// a frame), made into pixels here and sent to the page only when they, their colours or their
// speed change. The page only plays what it is sent (page/browser/page_preview.js).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "layout/fixed_tables.h"
#include "machine/colours.h"
#include "machine/graphics_memory.h"

namespace celwheel {

// What the preview shows, as the editor holds it.
struct PreviewSource {
  const ImageBytes* picture = nullptr;  // the picture last settled
  // The playback's delay steps after a frame; nullopt until a playback asked for them.
  std::optional<int> frameDelay;
};

class PagePreview {
 public:
  // Sends the panels of `picture` in `colours`, `frameMs` each, to the page when they differ from
  // those sent last.
  void update(const ImageBytes& picture, double frameMs, const std::array<Rgb, 4>& colours);

 private:
  [[nodiscard]] bool panelsDiffer(const ImageBytes& picture) const;
  void send(double frameMs);

  FixedTables tables_ = FixedTables::load();
  GraphicsMemory shown_;  // the picture the frames sent were made from
  std::array<Rgb, 4> shownColours_{};
  double shownFrameMs_ = -1;
  bool sentAny_ = false;
  std::vector<std::uint8_t> pixels_;  // the frames, one after the other, four bytes a pixel
};

}  // namespace celwheel
