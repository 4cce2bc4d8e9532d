// Any bytes as an imported picture: a PNG as a sheet or as one frame, anything else as a GIF, with
// options taken from the last two bytes (which neither format reads). Every outcome is a refusal
// or at most fourteen whole cells of colours 0 to 3, and the work screen can be composed of them.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include "import/imported_screen.h"
#include "import/picture_frames.h"
#include "layout/fixed_tables.h"
#include "layout/screen_layout.h"

namespace {

bool isPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature && std::equal(kSignature, kSignature + 8, bytes.begin());
}

celwheel::ImportOptions optionsOf(std::uint8_t a, std::uint8_t b) {
  celwheel::ImportOptions options;
  options.exact = (a & 1) != 0;
  options.palette = (a >> 1) & 1;
  options.background = (a >> 2) & 15;
  if ((b & 3) == 1) options.at = celwheel::Point{b >> 4, b >> 5};
  if ((b & 3) == 2) options.crop = celwheel::Point{b >> 5, b >> 6};
  if ((b & 12) != 0) options.cell = celwheel::CellSize{1 + (b >> 4), 1 + ((b >> 2) & 3) * 8};
  options.source = (a & 0x40) != 0 ? celwheel::ImportSource::Frames : celwheel::ImportSource::Sheet;
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celwheel;
  const std::span<const std::uint8_t> bytes(data, size);
  const ImportOptions options =
      size >= 2 ? optionsOf(data[size - 2], data[size - 1]) : ImportOptions{};
  FrameCollector collector(options);
  Result<void> added;
  if (!isPng(bytes)) {
    added = addGifFrames(bytes, "in", collector);
  } else if (options.source == ImportSource::Frames) {
    added = addPngFrame(bytes, "in", collector);
  } else {
    added = addSheetFrames(bytes, "in", collector);
  }
  if (!added) {
    const std::string& problem = added.problem().text;
    if (problem.rfind("in", 0) != 0 || problem.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  const Frames& frames = collector.frames();
  const auto expected = static_cast<std::size_t>(std::min(frames.total, kPanelCount));
  if (frames.total < 1 || frames.cells.size() != expected) std::abort();
  for (const CellPicture& cell : frames.cells) {
    if (cell.size() != static_cast<std::size_t>(kCellSize) * kCellSize) std::abort();
    if (std::any_of(cell.begin(), cell.end(), [](std::uint8_t c) { return c > 3; })) std::abort();
  }
  (void)importedWorkScreen(frames.cells, FixedTables::load());
  (void)collector.mapper().describe();
  return 0;
}
