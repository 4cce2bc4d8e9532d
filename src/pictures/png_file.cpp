/*
 * Turns images held in memory into PNG byte streams and, for the two write functions, passes the
 * finished stream on to be saved. Each public encoder lays its pixels out as one buffer of packed
 * rows, then hands encode two lambdas: one sets the header, the other returns the address of row
 * y. encodeInto runs the libpng calls in their required order, and libpng sends its output back
 * through appendBytes. Problems travel up as a Result, so nothing is saved unless encoding has
 * succeeded.
 */
#include "pictures/png_file.h"

#include <png.h>

#include <csetjmp>
#include <utility>

#include "io/atomic_file.h"

namespace celwheel {

namespace {

// libpng calls this many times with successive pieces of the stream, so the bytes are appended.
// The io pointer is the vector registered by png_set_write_fn in encodeInto.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Passing null instead would select libpng's default flush, which treats the io pointer as a
// FILE*; here it is a vector.
void noFlush(png_structp) {}

// Encodes with libpng into `encoded`, which lives outside the frame that libpng's longjmp returns
// to; `setHeader` fills IHDR/PLTE and `rowAt` gives each row.
template <typename SetHeader, typename RowAt>
Result<void> encodeInto(std::vector<std::uint8_t>& encoded, int height, SetHeader setHeader,
                        RowAt rowAt) {
  const Problem cannotStart{Cause::Refused, "cannot start the PNG encoder"};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return cannotStart;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return cannotStart;
  }
  // An error inside any later libpng call jumps back here with a non-zero value, and both structs
  // are freed. The jump runs no destructors, so the code below, lambdas included, should hold no
  // local objects that own memory.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return Problem{Cause::Refused, "cannot encode the PNG image"};
  }
  png_set_write_fn(png, &encoded, appendBytes, noFlush);
  setHeader(png, info);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rowAt(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return {};
}

template <typename SetHeader, typename RowAt>
Result<std::vector<std::uint8_t>> encode(int height, SetHeader setHeader, RowAt rowAt) {
  std::vector<std::uint8_t> encoded;
  // On failure the partly filled vector is dropped and only the problem goes up.
  if (Result<void> done = encodeInto(encoded, height, setHeader, rowAt); !done) {
    return std::move(done).problem();
  }
  return encoded;
}

Result<void> writeEncoded(const std::string& path,
                          const Result<std::vector<std::uint8_t>>& encoded) {
  // Returning before the write leaves whatever is already at the path untouched.
  if (!encoded) return encoded.problem();
  return writeFileAtomically(path, *encoded);
}

}  // namespace

// The image must hold width x height pixels, because the buffer is sized from the dimensions and
// filled from the pixel list.
Result<std::vector<std::uint8_t>> encodeRgbPng(const RgbImage& image) {
  std::vector<png_byte> rows(static_cast<std::size_t>(image.width) * 3 *
                             static_cast<std::size_t>(image.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // The casts keep the low byte, so 0x123456 is stored as 12 34 56, the order an RGB row needs.
    rows[i * 3] = static_cast<png_byte>(image.pixels[i] >> 16);
    rows[i * 3 + 1] = static_cast<png_byte>(image.pixels[i] >> 8);
    rows[i * 3 + 2] = static_cast<png_byte>(image.pixels[i]);
  }
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  return encode(
      image.height,
      [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      },
      [&](int y) { return rows.data() + static_cast<std::size_t>(y) * stride; });
}

Result<void> writeRgbPng(const std::string& path, const RgbImage& image) {
  return writeEncoded(path, encodeRgbPng(image));
}

Result<std::vector<std::uint8_t>> encodeIndexedPng(const IndexedImage& image,
                                                   std::optional<int> transparentIndex) {
  // Eight-bit indices can address 256 entries at most, and a palette image needs at least one.
  if (image.palette.empty() || image.palette.size() > 256) {
    return Problem{Cause::Refused, "bad palette"};
  }
  std::vector<png_color> palette;
  for (const Rgb c : image.palette) {
    palette.push_back(
        {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
  }
  // Entries up to the transparent one, which alone is clear; the rest stay opaque.
  std::vector<png_byte> alphas;
  if (transparentIndex) {
    // Index 2 gives FF FF 00, and index 0 gives a single 00. The list may be shorter than the
    // palette, since PNG treats entries past its end as opaque.
    alphas.assign(static_cast<std::size_t>(*transparentIndex) + 1, 0xFF);
    alphas.back() = 0;
  }
  std::vector<png_byte> rows(image.indices.begin(), image.indices.end());
  // At eight bits per index a row takes exactly width bytes.
  const std::size_t stride = static_cast<std::size_t>(image.width);
  return encode(
      image.height,
      [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        // With no transparent index the tRNS chunk is left out, so the whole picture is opaque.
        if (!alphas.empty()) {
          png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        }
      },
      [&](int y) { return rows.data() + static_cast<std::size_t>(y) * stride; });
}

Result<void> writeIndexedPng(const std::string& path, const IndexedImage& image) {
  return writeEncoded(path, encodeIndexedPng(image));
}

}  // namespace celwheel
