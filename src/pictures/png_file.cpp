#include "pictures/png_file.h"

#include <png.h>

#include <csetjmp>

#include "io/atomic_file.h"

namespace celwheel {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

// Encodes with libpng into `encoded`; `setHeader` fills IHDR/PLTE and `rowAt` gives each row. Empty
// on success, else what went wrong.
template <typename SetHeader, typename RowAt>
std::string encode(std::vector<std::uint8_t>& encoded, int height, SetHeader setHeader,
                   RowAt rowAt) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return "cannot start the PNG encoder";
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot start the PNG encoder";
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot encode the PNG image";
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
std::string encodeAndWrite(const std::string& path, int height, SetHeader setHeader, RowAt rowAt) {
  std::vector<std::uint8_t> encoded;
  if (auto error = encode(encoded, height, setHeader, rowAt); !error.empty()) return error;
  return writeFileAtomically(path, encoded);
}

std::string encodeRgb(std::vector<std::uint8_t>& encoded, const RgbImage& image) {
  std::vector<png_byte> rows(static_cast<std::size_t>(image.width) * 3 *
                             static_cast<std::size_t>(image.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    rows[i * 3] = static_cast<png_byte>(image.pixels[i] >> 16);
    rows[i * 3 + 1] = static_cast<png_byte>(image.pixels[i] >> 8);
    rows[i * 3 + 2] = static_cast<png_byte>(image.pixels[i]);
  }
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  return encode(
      encoded, image.height,
      [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      },
      [&](int y) { return rows.data() + static_cast<std::size_t>(y) * stride; });
}

}  // namespace

std::string writeRgbPng(const std::string& path, const RgbImage& image) {
  std::vector<std::uint8_t> encoded;
  if (auto error = encodeRgb(encoded, image); !error.empty()) return error;
  return writeFileAtomically(path, encoded);
}

std::vector<std::uint8_t> encodeRgbPng(const RgbImage& image) {
  std::vector<std::uint8_t> encoded;
  if (!encodeRgb(encoded, image).empty()) encoded.clear();
  return encoded;
}

std::string writeIndexedPng(const std::string& path, const IndexedImage& image) {
  if (image.palette.empty() || image.palette.size() > 256) return "bad palette";
  std::vector<png_color> palette;
  for (const Rgb c : image.palette) {
    palette.push_back(
        {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
  }
  std::vector<png_byte> rows(image.indices.begin(), image.indices.end());
  const std::size_t stride = static_cast<std::size_t>(image.width);
  return encodeAndWrite(
      path, image.height,
      [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
      },
      [&](int y) { return rows.data() + static_cast<std::size_t>(y) * stride; });
}

}  // namespace celwheel
