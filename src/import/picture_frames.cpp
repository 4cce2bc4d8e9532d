#include "import/picture_frames.h"

#include "import/gif_frames.h"
#include "layout/screen_layout.h"
#include "machine/colours.h"
#include "pictures/png_reading.h"

namespace celwheel {

namespace {

// "PATH: PROBLEM", unless the problem names the file already.
std::string inFile(const std::string& path, const std::string& problem) {
  if (problem.rfind(path, 0) == 0) return problem;
  std::string message = path;
  message.append(": ").append(problem);
  return message;
}

}  // namespace

FrameCollector::FrameCollector(const ImportOptions& options)
    : options_(options),
      mapper_(graphicsColours(options.background, options.palette), options.exact) {}

std::string FrameCollector::add(const FrameView& frame, const std::string& where) {
  ++frames_.total;
  if (frames_.total > kPanelCount) return {};
  const std::string label = where + " frame " + std::to_string(frames_.total);
  const PlacementResult placed = placeFrame(frame.width, frame.height, options_.at, options_.crop);
  if (!placed.placement) return label + ": " + placed.problem;
  CellResult painted = paintCell(frame, *placed.placement, mapper_);
  if (painted.stray) {
    return where + ": colour " + colourName(painted.strayColour) + " at " +
           std::to_string(painted.stray->x) + "," + std::to_string(painted.stray->y) + " (frame " +
           std::to_string(frames_.total) + ") is not one of the four screen colours";
  }
  frames_.cells.push_back(std::move(painted.cell));
  return {};
}

bool FrameCollector::full() const {
  return frames_.total >= kPanelCount;
}

std::string addSheetFrames(std::span<const std::uint8_t> png, const std::string& where,
                           FrameCollector& collector) {
  ArgbPicture sheet;
  if (auto problem = readPngPicture(png, sheet); !problem.empty()) return inFile(where, problem);
  const CellSize cell = collector.options().cell.value_or(CellSize{sheet.height, sheet.height});
  if (sheet.width % cell.width != 0 || sheet.height % cell.height != 0) {
    return where + ": the " + std::to_string(sheet.width) + "x" + std::to_string(sheet.height) +
           " sheet does not divide into " + std::to_string(cell.width) + "x" +
           std::to_string(cell.height) + " cells (--cell WxH gives the frame size)";
  }
  for (int top = 0; top < sheet.height; top += cell.height) {
    for (int left = 0; left < sheet.width; left += cell.width) {
      const FrameView frame{sheet.pixels.data() + static_cast<std::size_t>(top) * sheet.width +
                                static_cast<std::size_t>(left),
                            cell.width,
                            cell.height,
                            sheet.width,
                            {left, top}};
      if (auto problem = collector.add(frame, where); !problem.empty()) return problem;
    }
  }
  return {};
}

std::string addGifFrames(std::span<const std::uint8_t> gif, const std::string& where,
                         FrameCollector& collector) {
  const GifReading reading = readGifFrames(
      gif, kPanelCount, [&](const FrameView& frame) { return collector.add(frame, where); });
  if (!reading.problem.empty()) return inFile(where, reading.problem);
  for (int i = kPanelCount; i < reading.frameCount; ++i) collector.skip();
  return {};
}

std::string addPngFrame(std::span<const std::uint8_t> png, const std::string& where,
                        FrameCollector& collector) {
  ArgbPicture picture;
  if (auto problem = readPngPicture(png, picture); !problem.empty()) return inFile(where, problem);
  return collector.add(
      FrameView{picture.pixels.data(), picture.width, picture.height, picture.width, {0, 0}},
      where);
}

}  // namespace celwheel
