/*
 * Builds an animated PNG by encoding each frame as a PNG of its own and regrouping the chunks. The
 * first frame supplies the header, palette and transparency for the whole file, and its image data
 * stays in IDAT, while later frames' data moves into fdAT. One sequence counter runs through the
 * fcTL and fdAT chunks in file order. A frame that fails to encode ends the work with its problem,
 * and no partial file is returned.
 */
#include "pictures/apng_file.h"

#include <zlib.h>

#include <array>
#include <numeric>
#include <span>
#include <string_view>

#include "pictures/png_file.h"

namespace celwheel {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Both members point into the encoded PNG, which must outlive the chunk.
struct Chunk {
  std::string_view type;
  std::span<const std::uint8_t> data;
};

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

// The chunks of a PNG that libpng has just written, so they are well formed.
std::vector<Chunk> chunksOf(std::span<const std::uint8_t> png) {
  std::vector<Chunk> chunks;
  std::size_t at = kSignature.size();
  // The 12 bytes are a chunk's length, type and CRC; once they are known to fit, the subtraction
  // below cannot wrap.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = bigEndian32(png.data() + at);
    if (length > png.size() - at - 12) break;
    chunks.push_back({std::string_view(reinterpret_cast<const char*>(png.data() + at + 4), 4),
                      png.subspan(at + 8, length)});
    at += 12 + std::size_t{length};
  }
  return chunks;
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void append16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

class ChunkWriter {
 public:
  ChunkWriter() { out_.assign(kSignature.begin(), kSignature.end()); }

  void put(std::string_view type, std::span<const std::uint8_t> data) {
    append32(out_, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out_.size();
    out_.insert(out_.end(), type.begin(), type.end());
    out_.insert(out_.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, hence the start at typeAt.
    const auto crc = crc32(0L, out_.data() + typeAt, static_cast<uInt>(out_.size() - typeAt));
    append32(out_, static_cast<std::uint32_t>(crc));
  }

  std::vector<std::uint8_t> finish() && { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

// Every frame covers the whole picture and replaces it, transparent pixels included.
std::vector<std::uint8_t> frameControl(std::uint32_t sequence, const AnimatedPng& animation,
                                       int delayMs) {
  constexpr std::uint8_t kDisposeNone = 0;
  constexpr std::uint8_t kBlendSource = 0;
  std::vector<std::uint8_t> data;
  append32(data, sequence);
  append32(data, static_cast<std::uint32_t>(animation.width));
  append32(data, static_cast<std::uint32_t>(animation.height));
  // The two zeros are the frame's x and y offsets.
  append32(data, 0);
  append32(data, 0);
  const DelayFraction delay = delayFraction(delayMs);
  append16(data, delay.numerator);
  append16(data, delay.denominator);
  data.push_back(kDisposeNone);
  data.push_back(kBlendSource);
  return data;
}

}  // namespace

DelayFraction delayFraction(int delayMs) {
  const int common = std::gcd(delayMs, 1000);
  const DelayFraction reduced{delayMs / common, 1000 / common};
  // Each half of the fraction has 16 bits in fcTL. 70 ms reduces to 7/100 and 0 ms to 0/1, but
  // 65537 ms stays 65537/1000, too large, and is rounded to 6554/100.
  if (reduced.numerator <= 0xFFFF) return reduced;
  return {(delayMs + 5) / 10, 100};
}

Result<std::vector<std::uint8_t>> encodeAnimatedPng(const AnimatedPng& animation) {
  if (animation.frames.empty()) return Problem{Cause::Refused, "no frames to write"};
  ChunkWriter writer;
  std::uint32_t sequence = 0;
  for (std::size_t i = 0; i < animation.frames.size(); ++i) {
    const IndexedImage frame{animation.width, animation.height, animation.frames[i],
                             animation.palette};
    const Result<std::vector<std::uint8_t>> png =
        encodeIndexedPng(frame, animation.transparentIndex);
    if (!png) return png.problem();
    const std::vector<Chunk> chunks = chunksOf(*png);
    if (i == 0) {
      for (const Chunk& chunk : chunks) {
        if (chunk.type != "IHDR") continue;
        writer.put("IHDR", chunk.data);
        std::vector<std::uint8_t> control;
        append32(control, static_cast<std::uint32_t>(animation.frames.size()));
        // A play count of 0 means endless in acTL, which has to come before the first IDAT.
        append32(control, static_cast<std::uint32_t>(animation.loopPlays));
        writer.put("acTL", control);
      }
      // Once is enough, since every frame is encoded with the same palette and transparent index.
      for (const Chunk& chunk : chunks) {
        if (chunk.type == "PLTE" || chunk.type == "tRNS") writer.put(chunk.type, chunk.data);
      }
    }
    // There must be a delay for each frame, as at() throws when one is missing.
    writer.put("fcTL", frameControl(sequence++, animation, animation.delaysMs.at(i)));
    for (const Chunk& chunk : chunks) {
      if (chunk.type != "IDAT") continue;
      if (i == 0) {
        writer.put("IDAT", chunk.data);
        continue;
      }
      std::vector<std::uint8_t> data;
      data.reserve(chunk.data.size() + 4);
      // The number goes in front of the image data. With one IDAT per frame, the first fcTL is 0,
      // the second frame's fcTL 1 and its fdAT 2; the first frame's IDAT takes no number.
      append32(data, sequence++);
      data.insert(data.end(), chunk.data.begin(), chunk.data.end());
      writer.put("fdAT", data);
    }
  }
  writer.put("IEND", {});
  return std::move(writer).finish();
}

}  // namespace celwheel
