/*
 * Encodes an animation as a GIF in memory, with giflib handing its output to appendBytes. The
 * blocks must go out in order: screen header with the palette, the loop block if there is one,
 * then for each frame its graphics control, image descriptor and pixels, and the trailer on
 * closing. Each step returns a Problem at the first failure, and the half-written bytes are then
 * dropped.
 */
#include "export/gif_file.h"

#include <gif_lib.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "export/frame_delays.h"

namespace celwheel {

namespace {

// giflib's write callback. UserData is the vector given to EGifOpen; returning the full length
// tells giflib that nothing was cut short.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Closes the encoder on the early returns, where an earlier problem is already being reported and
// the close's own error no longer matters.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};
using GifWriter = std::unique_ptr<GifFileType, GifCloser>;

struct MapFreer {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The count in the loop block. Without the block a GIF plays once; with count N it plays N + 1
// times, and 0 loops forever.
std::optional<int> loopBlockCount(int loopPlays) {
  // Three plays give a count of 2, the repeats after the first showing; one play needs no block.
  if (loopPlays == 1) return std::nullopt;
  return loopPlays == 0 ? 0 : loopPlays - 1;
}

Problem failure(const char* what, int error) {
  return {Cause::Refused, std::string(what) + ": " + GifErrorString(error)};
}

Result<void> putLoopBlock(GifFileType* gif, int count) {
  static const char kApplication[] = "NETSCAPE2.0";
  // Sub-block 1 carries the count as 16 bits, low byte first: 300 becomes 44, 1. A count above
  // 65535 would not fit.
  const GifByteType subBlock[3] = {1, static_cast<GifByteType>(count & 0xFF),
                                   static_cast<GifByteType>(count >> 8)};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, 11, kApplication) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, 3, subBlock) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif) == GIF_ERROR) {
    return failure("cannot write the loop block", gif->Error);
  }
  return {};
}

Result<void> putFrame(GifFileType* gif, const IndexedFrame& frame, int delayCs,
                      Transparency transparency) {
  const bool clear = transparency == Transparency::ColourZero;
  GraphicsControlBlock control{};
  // With transparency a frame must be wiped before the next, or its pixels would show through
  // colour 0. Opaque frames cover the whole screen and can simply stay.
  control.DisposalMode = clear ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delayCs;
  control.TransparentColor = clear ? 0 : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  // The control extension applies to the image that follows it, so it has to come before the
  // descriptor. The null colour map makes the frame use the global palette.
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
          GIF_ERROR ||
      EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr) == GIF_ERROR) {
    return failure("cannot write a frame", gif->Error);
  }
  // giflib masks the pixels in place, so it gets a copy.
  std::vector<GifPixelType> pixels(frame.indices.begin(), frame.indices.end());
  // giflib counts pixels over the whole image and not by row, so all rows can go in one call.
  if (EGifPutLine(gif, pixels.data(), static_cast<int>(pixels.size())) == GIF_ERROR) {
    return failure("cannot write a frame", gif->Error);
  }
  return {};
}

// Needs at least one frame, as the first one sets the screen size, and a time for every frame.
Result<void> encode(const FrameAnimation& animation, std::vector<std::uint8_t>& out) {
  const IndexedFrame& first = animation.frames.front();
  int error = 0;
  GifWriter gif(EGifOpen(&out, appendBytes, &error));
  if (!gif) return failure("cannot start the GIF encoder", error);

  GifColorType colours[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const Rgb c = animation.colours[i];
    colours[i] = {static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                  static_cast<GifByteType>(c)};
  }
  // giflib copies the map into the screen description, so this one is still ours to free.
  const std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(4, colours));
  if (!map) return Problem{Cause::Refused, "cannot make the GIF palette"};
  EGifSetGifVersion(gif.get(), true);  // the delays and the loop block need GIF89a
  if (EGifPutScreenDesc(gif.get(), first.width, first.height, 2, 0, map.get()) == GIF_ERROR) {
    return failure("cannot write the GIF header", gif->Error);
  }
  if (const auto count = loopBlockCount(animation.loopPlays)) {
    if (Result<void> put = putLoopBlock(gif.get(), *count); !put) return put;
  }
  // Worked out for all frames at once, because each delay depends on the rounded total before it.
  const std::vector<int> delaysCs = frameDelaysCs(animation.timesMs);
  for (std::size_t i = 0; i < animation.frames.size(); ++i) {
    if (Result<void> put =
            putFrame(gif.get(), animation.frames[i], delaysCs.at(i), animation.transparency);
        !put) {
      return put;
    }
  }
  // Released first so that GifCloser does not close it a second time. This close writes the
  // trailer, so its failure means an incomplete GIF and is reported.
  GifFileType* finished = gif.release();
  if (EGifCloseFile(finished, &error) == GIF_ERROR) return failure("cannot finish the GIF", error);
  return {};
}

}  // namespace

Result<std::vector<std::uint8_t>> encodeAnimatedGif(const FrameAnimation& animation) {
  if (animation.frames.empty()) return Problem{Cause::Refused, "no frames to write"};
  // Must outlive the encoder inside encode, whose closing still appends here.
  std::vector<std::uint8_t> encoded;
  if (Result<void> done = encode(animation, encoded); !done) return std::move(done).problem();
  return encoded;
}

}  // namespace celwheel
