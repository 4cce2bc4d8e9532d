/*
 * Encodes an animation as a lossless WebP in memory. One WebPPicture is filled again for each
 * frame, its palette indices turned into ARGB, and added to the encoder with its start time; a
 * last call gives the end time, and only then is the file assembled. The first frame's size holds
 * for all of them. Encoder and picture are held by owners that free them on every return.
 */
#include "export/webp_file.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <memory>
#include <string>

namespace celwheel {

namespace {

struct EncoderDeleter {
  void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};

struct PictureFreer {
  void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};

// The text comes from the encoder, so this must be called while it still exists.
Problem failure(const char* what, WebPAnimEncoder* encoder) {
  return {Cause::Refused, std::string(what) + ": " + WebPAnimEncoderGetError(encoder)};
}

}  // namespace

Result<std::vector<std::uint8_t>> encodeAnimatedWebp(const FrameAnimation& animation) {
  if (animation.frames.empty()) return Problem{Cause::Refused, "no frames to write"};
  const int width = animation.frames.front().width;
  const int height = animation.frames.front().height;

  WebPAnimEncoderOptions encoderOptions;
  WebPConfig config;
  // Both calls return 0 when the library's interface version differs from the one compiled
  // against.
  if (WebPAnimEncoderOptionsInit(&encoderOptions) == 0 || WebPConfigInit(&config) == 0) {
    return Problem{Cause::Refused, "the WebP library does not match its headers"};
  }
  // WebP counts plays as loopPlays does, with 0 for endless, so unlike the GIF count it needs no
  // adjusting.
  encoderOptions.anim_params.loop_count = animation.loopPlays;
  config.lossless = 1;
  // Colour 0 stays the background's colour where it is transparent, for a reader that keeps it.
  config.exact = 1;
  const std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder(
      WebPAnimEncoderNew(width, height, &encoderOptions));
  if (!encoder) return Problem{Cause::Refused, "cannot start the WebP encoder"};

  WebPPicture picture;
  if (WebPPictureInit(&picture) == 0) return Problem{Cause::Refused, "cannot start a WebP frame"};
  // Selects the ARGB buffer in place of YUV, which would lose colour; it must be set before the
  // allocation.
  picture.use_argb = 1;
  picture.width = width;
  picture.height = height;
  if (WebPPictureAlloc(&picture) == 0) return Problem{Cause::Refused, "no memory for a WebP frame"};
  // Frees the pixel buffers only; the struct itself lives on the stack.
  const std::unique_ptr<WebPPicture, PictureFreer> owned(&picture);

  std::array<std::uint32_t, 4> argb{};
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000U | animation.colours[i];
  // Clears the alpha alone and leaves the red, green and blue for config.exact to preserve.
  if (animation.transparency == Transparency::ColourZero) argb[0] &= 0x00FFFFFFU;

  int timestampMs = 0;
  for (std::size_t i = 0; i < animation.frames.size(); ++i) {
    const IndexedFrame& frame = animation.frames[i];
    for (int y = 0; y < height; ++y) {
      // The stride counts pixels, not bytes, and may be larger than the width.
      std::uint32_t* row = picture.argb + static_cast<std::ptrdiff_t>(y) * picture.argb_stride;
      const std::uint8_t* indices = frame.indices.data() + static_cast<std::ptrdiff_t>(y) * width;
      for (int x = 0; x < width; ++x) row[x] = argb.at(indices[x]);
    }
    // The time is when the frame starts: frames of 100 and 50 ms are added at 0 and 100, and the
    // closing call gets 150.
    if (WebPAnimEncoderAdd(encoder.get(), &picture, timestampMs, &config) == 0) {
      return failure("cannot encode a WebP frame", encoder.get());
    }
    timestampMs += animation.timesMs.at(i);
  }
  // The end of the last frame's time.
  if (WebPAnimEncoderAdd(encoder.get(), nullptr, timestampMs, nullptr) == 0) {
    return failure("cannot finish the WebP", encoder.get());
  }
  WebPData data;
  WebPDataInit(&data);
  if (WebPAnimEncoderAssemble(encoder.get(), &data) == 0) {
    return failure("cannot finish the WebP", encoder.get());
  }
  // Copied out because WebPDataClear frees the encoder's buffer.
  std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  return bytes;
}

}  // namespace celwheel
