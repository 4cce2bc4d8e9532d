/*
 * Decodes the input pictures, cuts them into FrameViews and hands these to a FrameCollector, which
 * resizes, places and colours each into a panel cell. The views point into the decoded pixels, so
 * a picture has to outlive the calls that add its frames. The collector's running total numbers
 * the frames in messages and decides when the panels are full. A refusal ends the reading at once
 * and is passed up to the caller.
 */
#include "import/picture_frames.h"

#include <utility>

#include "import/frame_sizes.h"
#include "import/gif_frames.h"
#include "import/sheet_json.h"
#include "layout/screen_layout.h"
#include "machine/colours.h"
#include "pictures/png_reading.h"

namespace celwheel {

namespace {

// "PATH: PROBLEM", unless the problem names the file already.
Problem inFile(const std::string& path, Problem problem) {
  // Problems raised by FrameCollector::add begin with the path already and come back through
  // readGifFrames, so they must not get it twice.
  if (problem.text.rfind(path, 0) == 0) return problem;
  return std::move(problem).after(path + ": ");
}

Problem strayColour(const std::string& where, Rgb colour, Point at, const std::string& within) {
  return Problem{Cause::Refused, where + ": colour " + colourName(colour) + " at " +
                                     std::to_string(at.x) + "," + std::to_string(at.y) + " (" +
                                     within + ") is not one of the four screen colours"};
}

}  // namespace

FrameCollector::FrameCollector(const ImportOptions& options)
    : options_(options),
      mapper_(graphicsColours(options.background, options.palette), options.exact) {}

// Counts the frame first, which makes the numbers in messages start at 1 and includes frames past
// the panels in the total. Those return success without their pixels being looked at, so a stray
// colour in one refuses nothing. A refused frame is counted but adds no cell.
Result<void> FrameCollector::add(const FrameView& frame, const std::string& where) {
  ++frames_.total;
  if (frames_.total > kPanelCount) return {};
  const std::string label = where + " frame " + std::to_string(frames_.total);
  // A frame exported larger (each pixel a block) comes back at its own size; another is shrunk
  // when asked.
  std::optional<ResizedFrame> small;
  // A crop point is given in the frame's own pixels, so a cropped frame must keep its size. For
  // others, unblock is tried before shrinkToFit, and a frame that neither changes goes on to
  // placeFrame at full size.
  if (!options_.crop && (frame.width > kCellSize || frame.height > kCellSize)) {
    small = unblock(frame, kCellSize, kCellSize, false);
    if (!small && options_.fit) small = shrinkToFit(frame, kCellSize);
  }
  const FrameView taken = small ? small->view() : frame;
  Result<Placement> placed = placeFrame(taken.width, taken.height, options_.at, options_.crop);
  if (!placed) return std::move(placed).problem().after(label + ": ");
  CellResult painted = paintCell(taken, *placed, mapper_);
  if (painted.stray) {
    // Where it lies in the file, for a frame taken at another size where it was taken from.
    Point at = *painted.stray;
    if (small) {
      // First back from the resized frame to the frame it came from, then on by the frame's origin
      // in the file: a point at 4,6 of a frame whose origin is 118,0 is reported as 122,6.
      at = small->inFrame(at);
      at = {frame.origin.x + at.x, frame.origin.y + at.y};
    }
    return strayColour(where, painted.strayColour, at, "frame " + std::to_string(frames_.total));
  }
  frames_.cells.push_back(std::move(painted.cell));
  return {};
}

// An empty optional is no failure: the picture is not a whole screen, and the caller goes on to
// cut it into frames. The frames and their total are left untouched, so the same collector can be
// used for that.
Result<std::optional<GraphicsMemory>> FrameCollector::wholeScreen(const FrameView& picture,
                                                                  const std::string& where) {
  const std::optional<ResizedFrame> screen = unblock(picture, kScreenWidth, kScreenHeight, true);
  if (!screen) return std::optional<GraphicsMemory>();
  GraphicsMemory memory;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const Argb pixel = screen->view().at(x, y);
      const std::optional<int> colour = mapper_.map(pixel);
      if (!colour) {
        // No origin is added here, unlike in add, because readWholeScreen passes a view that
        // starts at 0,0.
        return strayColour(where, rgbOf(pixel), screen->inFrame({x, y}), "the whole screen");
      }
      memory.setPixel(x, y, *colour);
    }
  }
  return std::optional<GraphicsMemory>(memory);
}

bool FrameCollector::full() const {
  // Uses >= where add uses >, since add has already counted its frame when it compares. Both let
  // exactly kPanelCount frames through.
  return frames_.total >= kPanelCount;
}

Result<void> addSheetFrames(std::span<const std::uint8_t> png, const std::string& where,
                            FrameCollector& collector) {
  Result<ArgbPicture> read = readPngPicture(png);
  if (!read) return inFile(where, std::move(read).problem());
  const ArgbPicture& sheet = *read;
  // Without --cell a 236x59 sheet is four frames of 59x59, while one of 100x59 is refused because
  // 41 columns are left over.
  const CellSize cell = collector.options().cell.value_or(CellSize{sheet.height, sheet.height});
  if (sheet.width % cell.width != 0 || sheet.height % cell.height != 0) {
    return Problem{Cause::Refused, where + ": the " + std::to_string(sheet.width) + "x" +
                                       std::to_string(sheet.height) +
                                       " sheet does not divide into " + std::to_string(cell.width) +
                                       "x" + std::to_string(cell.height) +
                                       " cells (--cell WxH gives the frame size)"};
  }
  for (int top = 0; top < sheet.height; top += cell.height) {
    for (int left = 0; left < sheet.width; left += cell.width) {
      // The view copies nothing: it starts at the cell's first pixel and steps by the sheet's
      // width from row to row. In a sheet 236 wide, the cell at 59,0 starts at pixel 59 and its
      // second row at 295.
      const FrameView frame{sheet.pixels.data() + static_cast<std::size_t>(top) * sheet.width +
                                static_cast<std::size_t>(left),
                            cell.width,
                            cell.height,
                            sheet.width,
                            {left, top}};
      if (Result<void> added = collector.add(frame, where); !added) return added;
    }
  }
  return {};
}

Result<void> addLaidOutSheetFrames(std::span<const std::uint8_t> png, const std::string& where,
                                   std::span<const std::uint8_t> layout,
                                   const std::string& layoutWhere, FrameCollector& collector) {
  Result<ArgbPicture> read = readPngPicture(png);
  if (!read) return inFile(where, std::move(read).problem());
  const ArgbPicture& sheet = *read;
  Result<std::vector<SheetFrame>> frames =
      readSheetLayout(layout, layoutWhere, sheet.width, sheet.height);
  // The problem is returned without inFile, because `where` is the PNG and the fault lies with the
  // layout.
  if (!frames) return std::move(frames).problem();
  for (const SheetFrame& frame : *frames) {
    // Skipping here keeps the total right without building a source frame that add would ignore.
    if (collector.full()) {
      collector.skip();
      continue;
    }
    const Rect& place = frame.place;
    const FrameView view{sheet.pixels.data() + static_cast<std::size_t>(place.y1) * sheet.width +
                             static_cast<std::size_t>(place.x1),
                         place.width(), place.height(), sheet.width, place.topLeft()};
    if (!frame.untrimmed) {
      if (Result<void> added = collector.add(view, where); !added) return added;
      continue;
    }
    // The trimmed pixels back in their source frame, the rest of it transparent.
    const Untrimmed& source = *frame.untrimmed;
    // Sized from the source frame, not the trimmed rectangle. The casts come before the
    // multiplication so that it is not done in int.
    std::vector<Argb> whole(
        static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height), 0);
    for (int y = 0; y < view.height; ++y) {
      for (int x = 0; x < view.width; ++x) {
        // Pixel 0,0 of a part trimmed at 5,7 in a source 59 wide goes to index 7 * 59 + 5 = 418.
        whole[static_cast<std::size_t>(source.at.y + y) * static_cast<std::size_t>(source.width) +
              static_cast<std::size_t>(source.at.x + x)] = view.at(x, y);
      }
    }
    // The origin is where the source frame's corner would lie in the sheet, so that pixel
    // positions still convert to sheet positions. It can be negative: a part at 2,3 trimmed at 5,7
    // gives -3,-4, and pixel 5,7 of the frame is again 2,3 of the sheet.
    const FrameView untrimmed{whole.data(),
                              source.width,
                              source.height,
                              source.width,
                              {place.x1 - source.at.x, place.y1 - source.at.y}};
    if (Result<void> added = collector.add(untrimmed, where); !added) return added;
  }
  return {};
}

Result<void> addGifFrames(std::span<const std::uint8_t> gif, const std::string& where,
                          FrameCollector& collector) {
  Result<int> frameCount = readGifFrames(
      gif, kPanelCount, [&](const FrameView& frame) { return collector.add(frame, where); });
  if (!frameCount) return inFile(where, std::move(frameCount).problem());
  // Frames past the panels still have to be counted, so that the import can say how many were left
  // out: a GIF of 20 frames with 14 panels gets 6 skips.
  for (int i = kPanelCount; i < *frameCount; ++i) collector.skip();
  return {};
}

Result<std::optional<GraphicsMemory>> readWholeScreen(std::span<const std::uint8_t> png,
                                                      const std::string& where,
                                                      FrameCollector& collector) {
  Result<ArgbPicture> read = readPngPicture(png);
  if (!read) return inFile(where, std::move(read).problem());
  const ArgbPicture& picture = *read;
  // The view covers the whole picture from 0,0, so positions in it are already positions in the
  // file.
  return collector.wholeScreen(
      FrameView{picture.pixels.data(), picture.width, picture.height, picture.width, {0, 0}},
      where);
}

Result<void> addPngFrame(std::span<const std::uint8_t> png, const std::string& where,
                         FrameCollector& collector) {
  Result<ArgbPicture> read = readPngPicture(png);
  if (!read) return inFile(where, std::move(read).problem());
  const ArgbPicture& picture = *read;
  // The whole picture is one frame; its number in messages is its place among the frames collected
  // so far, not a number within this file.
  return collector.add(
      FrameView{picture.pixels.data(), picture.width, picture.height, picture.width, {0, 0}},
      where);
}

}  // namespace celwheel
