/*
 * Plays a GIF on one canvas that lasts across frames. readGifFrames first walks the blocks for the
 * picture's size and missing end, then opens giflib on a Source that adds that end to the bytes.
 * GifPlayer reads records in file order: an extension may set the control for the next image, and
 * an image is drawn on the canvas, shown to the sink, then disposed of, in that order. Past the
 * frame limit the data is still read through, since the next record starts after it.
 */
#include "import/gif_frames.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "import/gif_layout.h"
#include "pictures/png_reading.h"

namespace celwheel {

namespace {

// The file's bytes, then what a file cut short after its last frame lacks.
struct Source {
  std::span<const std::uint8_t> bytes;
  std::string_view end;
  std::size_t read = 0;
};

// giflib's read callback. It returns fewer bytes than asked when both parts are used up, which
// giflib takes as a failed read.
int readBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<Source*>(gif->UserData);
  const std::size_t wanted = static_cast<std::size_t>(std::max(length, 0));
  std::size_t n = 0;
  while (n < wanted && source->read < source->bytes.size() + source->end.size()) {
    const std::size_t at = source->read++;
    out[n++] = at < source->bytes.size()
                   ? source->bytes[at]
                   : static_cast<GifByteType>(source->end[at - source->bytes.size()]);
  }
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

Problem damaged(int error) {
  const char* text = GifErrorString(error);
  return {Cause::Damaged,
          std::string("the GIF picture is damaged (") + (text != nullptr ? text : "unknown") + ")"};
}

// The frame's raster rows in the order the file stores them: as they are, or in the four passes
// of an interlaced image.
std::vector<int> rowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // For ten rows the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9.
  constexpr int kStart[4] = {0, 4, 2, 1};
  constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  }
  return rows;
}

// Holds the GIF handle and the sink without owning them, so both must outlive it; play consumes
// the file and can run once.
class GifPlayer {
 public:
  GifPlayer(GifFileType* gif, const GifLayout& layout, int maxFrames, const FrameSink& sink)
      : gif_(gif),
        width_(layout.width),
        height_(layout.height),
        maxFrames_(maxFrames),
        sink_(sink) {}

  Result<int> play() {
    if (Result<void> size = checkPictureSize(static_cast<std::uint64_t>(width_),
                                             static_cast<std::uint64_t>(height_));
        !size) {
      return std::move(size).problem();
    }
    // Zero is a transparent pixel, so places no frame has drawn on reach the sink as transparent.
    canvas_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(gif_, &type) == GIF_ERROR) return damaged(gif_->Error);
      if (type == TERMINATE_RECORD_TYPE) break;
      Result<void> record;
      if (type == EXTENSION_RECORD_TYPE) {
        record = extension();
      } else if (type == IMAGE_DESC_RECORD_TYPE) {
        record = image();
      }
      if (!record) return std::move(record).problem();
    }
    if (frameCount_ == 0) return Problem{Cause::Refused, "the GIF picture holds no frames"};
    return frameCount_;
  }

 private:
  Result<void> extension() {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return damaged(gif_->Error);
    // block[0] is the length and the data follows it; a graphics control needs four bytes.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
      DGifExtensionToGCB(block[0], block + 1, &control_);
    }
    // The remaining sub-blocks must be read off, or the next record type would be taken from the
    // middle of this extension.
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return damaged(gif_->Error);
    }
    return {};
  }

  Result<void> image() {
    if (DGifGetImageDesc(gif_) == GIF_ERROR) return damaged(gif_->Error);
    ++frameCount_;
    // giflib keeps a record of every image it has met, which this reader never uses; dropped at
    // once, a file of millions of tiny frames costs no more memory than one of fourteen.
    GifFreeSavedImages(gif_);
    // giflib places the next record in its list by this count, so it must go back to zero with the
    // list.
    gif_->ImageCount = 0;
    const GraphicsControlBlock control = control_;
    // A graphics control applies to the one image after it; without the reset, a later image that
    // has none would inherit its transparency and disposal.
    control_ = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    if (frameCount_ > maxFrames_) return skipRaster();

    const GifImageDesc& desc = gif_->Image;
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif_->SColorMap;
    if (map == nullptr) return Problem{Cause::Damaged, "the GIF picture has no colour table"};
    // The picture holds every frame, so only a frame the layout walk never met can be larger.
    if (Result<void> size = checkPictureSize(static_cast<std::uint64_t>(std::max(desc.Width, 0)),
                                             static_cast<std::uint64_t>(std::max(desc.Height, 0)));
        !size) {
      return std::move(size).problem().after("frame " + std::to_string(frameCount_) + ": ");
    }
    std::vector<GifPixelType> raster(static_cast<std::size_t>(desc.Width) *
                                     static_cast<std::size_t>(desc.Height));
    // Lines arrive in file order and each lands at its true row, so the drawing below need not
    // know about interlacing.
    for (const int y : rowOrder(desc.Height, desc.Interlace)) {
      if (DGifGetLine(gif_, raster.data() + static_cast<std::size_t>(y) * desc.Width, desc.Width) ==
          GIF_ERROR) {
        return damaged(gif_->Error);
      }
    }

    // Copied before drawing, and just for the mode that needs it, as the copy is a whole canvas.
    const std::vector<Argb> before =
        control.DisposalMode == DISPOSE_PREVIOUS ? canvas_ : std::vector<Argb>();
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const int index = raster[static_cast<std::size_t>(y) * desc.Width + x];
        // Tested before the range check, so a transparent index may lie beyond the table; with no
        // transparent colour the value is -1 and matches nothing.
        if (index == control.TransparentColor) continue;
        if (index >= map->ColorCount) {
          return Problem{Cause::Damaged, "the GIF picture uses a colour its table lacks"};
        }
        const GifColorType c = map->Colors[index];
        if (Argb* pixel = canvasAt(desc.Left + x, desc.Top + y)) {
          *pixel = kOpaque | (Argb{c.Red} << 16) | (Argb{c.Green} << 8) | c.Blue;
        }
      }
    }
    // The view points into canvas_, which disposal and the next frame change, so the sink must
    // take what it needs during the call.
    if (Result<void> taken = sink_(FrameView{canvas_.data(), width_, height_, width_, {0, 0}});
        !taken) {
      return taken;
    }
    if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas_ = before;
    } else if (control.DisposalMode == DISPOSE_BACKGROUND) {
      // Players show the page behind a cleared area, which here is the background: transparent.
      for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
          if (Argb* pixel = canvasAt(desc.Left + x, desc.Top + y)) *pixel = 0;
        }
      }
    }
    return {};
  }

  Result<void> skipRaster() {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif_, &codeSize, &block) == GIF_ERROR) return damaged(gif_->Error);
    while (block != nullptr) {
      if (DGifGetCodeNext(gif_, &block) == GIF_ERROR) return damaged(gif_->Error);
    }
    return {};
  }

  Argb* canvasAt(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    return &canvas_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)];
  }

  GifFileType* gif_;
  int width_;
  int height_;
  int maxFrames_;
  const FrameSink& sink_;
  GraphicsControlBlock control_{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  std::vector<Argb> canvas_;
  int frameCount_ = 0;
};

}  // namespace

Result<int> readGifFrames(std::span<const std::uint8_t> bytes, int maxFrames,
                          const FrameSink& sink) {
  const GifLayout layout = gifLayout(bytes);
  // Declared before gif, so it is still there when the closer runs and giflib lets go of the file.
  Source source{bytes, layout.missingEnd};
  int error = 0;
  const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readBytes, &error));
  if (!gif) {
    Problem unreadable{Cause::Damaged, "not a readable GIF picture"};
    if (const char* text = GifErrorString(error)) unreadable.text += std::string(" (") + text + ")";
    return unreadable;
  }
  return GifPlayer(gif.get(), layout, maxFrames, sink).play();
}

}  // namespace celwheel
