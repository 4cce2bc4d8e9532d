#pragma once
// Pictures' bytes into panel cells: a PNG sheet cut into cells read row by row, a GIF's frames as a
// player shows them, or one PNG as one frame; each frame placed in a panel's inside and its colours
// mapped, and the first refusal stops the import. Frames past the fourteenth are counted only.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "import/colour_mapping.h"
#include "import/frame_placement.h"
#include "import/import_options.h"
#include "machine/graphics_memory.h"
#include "result/result.h"

namespace celwheel {

struct Frames {
  std::vector<CellPicture> cells;  // at most kPanelCount
  int total = 0;                   // frames in the pictures, also those left out
};

class FrameCollector {
 public:
  explicit FrameCollector(const ImportOptions& options);

  // Places and maps one frame, or says why it is refused. `where` names the file.
  Result<void> add(const FrameView& frame, const std::string& where);
  // The whole screen `picture` shows (exactly 320 x 200 once each block is one pixel), its colours
  // mapped as frames' are; nullopt when it is no such picture.
  Result<std::optional<GraphicsMemory>> wholeScreen(const FrameView& picture,
                                                    const std::string& where);
  // Counts a frame that is not read at all.
  void skip() { ++frames_.total; }

  [[nodiscard]] bool full() const;
  [[nodiscard]] const ImportOptions& options() const { return options_; }
  [[nodiscard]] const Frames& frames() const { return frames_; }
  [[nodiscard]] const ColourMapper& mapper() const { return mapper_; }

 private:
  const ImportOptions& options_;
  ColourMapper mapper_;
  Frames frames_;
};

// A problem is a line naming `where`.
Result<void> addSheetFrames(std::span<const std::uint8_t> png, const std::string& where,
                            FrameCollector& collector);
// The sheet's frames where its JSON layout puts them; a problem names the file at fault.
Result<void> addLaidOutSheetFrames(std::span<const std::uint8_t> png, const std::string& where,
                                   std::span<const std::uint8_t> layout,
                                   const std::string& layoutWhere, FrameCollector& collector);
Result<void> addGifFrames(std::span<const std::uint8_t> gif, const std::string& where,
                          FrameCollector& collector);
// A PNG of the whole screen, as `celwheel export --png` writes it (at any --scale, or with
// --aspect): the screen; nullopt when the picture is not one.
Result<std::optional<GraphicsMemory>> readWholeScreen(std::span<const std::uint8_t> png,
                                                      const std::string& where,
                                                      FrameCollector& collector);
Result<void> addPngFrame(std::span<const std::uint8_t> png, const std::string& where,
                         FrameCollector& collector);

}  // namespace celwheel
