#pragma once
// Shared by the export tests: a fixture in a directory of its own with saved animations, and
// readers of what the export writes, with the same libraries a viewer uses.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <webp/demux.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/work_screen.h"
#include "export/export_command.h"
#include "export/fit_picture.h"
#include "export/frame_delays.h"
#include "formats/screen_image.h"
#include "layout/fixed_tables.h"
#include "layout/screen_layout.h"
#include "machine/graphics_memory.h"
#include "pictures/apng_file.h"
#include "support/marked_screen.h"
#include "support/temp_directory.h"

namespace celwheel::export_tests {

namespace fs = std::filesystem;
using testing::markedScreen;

class ExportTest : public testing::TempDirectoryTest {
 protected:
  void SetUp() override {
    TempDirectoryTest::SetUp();
    dir_ = directory();
    memory_ = markedScreen(tables_);
    const auto file = encodeScreenImage(memory_.bytes());
    writeBytes("anim.cwl", file);
  }
  void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // Runs the command in this process, as `celwheel export anim.cwl ARGS...`.
  int runExport(std::vector<std::string> args) const {
    args.insert(args.begin(), path("anim.cwl"));
    return runExportOf(std::move(args));
  }
  // The same with the files named in ARGS, as `celwheel export ARGS...`.
  static int runExportOf(std::vector<std::string> args) {
    args.insert(args.begin(), "export");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return runExportCommand(static_cast<int>(args.size()), argv.data());
  }

  // Colour number the fixture shows at pixel (x, y) of panel `panel`'s inside.
  int panelPixel(int panel, int x, int y) const {
    const Rect inside = panelInside(tables_, panel);
    return memory_.pixel(inside.x1 + x, inside.y1 + y);
  }

  FixedTables tables_ = FixedTables::load();
  GraphicsMemory memory_;
  fs::path dir_;
};

// ---- decoding with the same libraries ----

struct DecodedPng {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;
  std::vector<std::uint8_t> indices;
  [[nodiscard]] int at(int x, int y) const {
    return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
};

inline DecodedPng readIndexedPng(const std::string& file) {
  DecodedPng out;
  // Owned outside the setjmp frame so no path closes it twice or uses it after closing.
  const std::unique_ptr<FILE, int (*)(FILE*)> owned(std::fopen(file.c_str(), "rb"), &std::fclose);
  FILE* const fp = owned.get();
  if (fp == nullptr) return out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return DecodedPng{};
  }
  png_init_io(png, fp);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return DecodedPng{};
  }
  png_set_packing(png);
  png_read_update_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count; ++i) {
    out.palette.push_back((std::uint32_t{colours[i].red} << 16) |
                          (std::uint32_t{colours[i].green} << 8) | colours[i].blue);
  }
  out.indices.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    png_read_row(png, out.indices.data() + static_cast<std::size_t>(y) * out.width, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

using Gif = std::unique_ptr<GifFileType, GifCloser>;

inline Gif readGif(const std::string& file) {
  int error = 0;
  Gif gif(DGifOpenFileName(file.c_str(), &error));
  if (gif && DGifSlurp(gif.get()) != GIF_OK) return nullptr;
  return gif;
}

inline std::vector<std::uint32_t> colourTable(const ColorMapObject* map) {
  std::vector<std::uint32_t> colours;
  for (int i = 0; map != nullptr && i < map->ColorCount; ++i) {
    const GifColorType c = map->Colors[i];
    colours.push_back((std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue);
  }
  return colours;
}

// The count of the NETSCAPE2.0 loop block, or -1 when the GIF has none.
inline int loopBlockCount(const GifFileType* gif) {
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int b = 0; b + 1 < image.ExtensionBlockCount; ++b) {
      const ExtensionBlock& block = image.ExtensionBlocks[b];
      const ExtensionBlock& sub = image.ExtensionBlocks[b + 1];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0" &&
          sub.ByteCount == 3 && sub.Bytes[0] == 1) {
        return sub.Bytes[1] | (sub.Bytes[2] << 8);
      }
    }
  }
  return -1;
}

// ---- times, transparency, WebP, APNG, reels and sheets for engines ----

// Colour numbers of panel `panel` of `screen`, each pixel a scale x scale block, row by row.
inline std::vector<int> scaledPanel(const GraphicsMemory& screen, const FixedTables& tables,
                                    int panel, int scale) {
  const Rect inside = panelInside(tables, panel);
  std::vector<int> out;
  for (int y = 0; y < inside.height() * scale; ++y) {
    for (int x = 0; x < inside.width() * scale; ++x) {
      out.push_back(screen.pixel(inside.x1 + x / scale, inside.y1 + y / scale));
    }
  }
  return out;
}

// The marked screen with every colour number of the panel insides moved up by one, so that each
// frame also says which file it came from.
inline GraphicsMemory shiftedScreen(const GraphicsMemory& marked, const FixedTables& tables) {
  GraphicsMemory shifted = marked;
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const Rect r = panelInside(tables, panel);
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) shifted.setPixel(x, y, (marked.pixel(x, y) + 1) % 4);
    }
  }
  return shifted;
}

inline std::vector<std::uint8_t> readFileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Palette 1 on black: what colour numbers 0..3 show.
constexpr std::array<std::uint32_t, 4> kColours = {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA};

// A frame a viewer shows, as RGBA bytes, turned back into colour numbers; -1 for a transparent
// pixel, -2 for a colour that is none of the four.
inline std::vector<int> colourNumbers(const std::uint8_t* rgba, std::size_t pixels) {
  std::vector<int> out;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = rgba + i * 4;
    if (p[3] == 0) {
      out.push_back(-1);
      continue;
    }
    const std::uint32_t rgb = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    const auto found = std::find(kColours.begin(), kColours.end(), rgb);
    out.push_back(
        p[3] == 0xFF && found != kColours.end() ? static_cast<int>(found - kColours.begin()) : -2);
  }
  return out;
}

// Colour 0 where the picture is transparent.
inline std::vector<int> clearedZero(std::vector<int> frame) {
  for (int& c : frame) c = c == 0 ? -1 : c;
  return frame;
}

class AnimatedExportTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    shifted_ = shiftedScreen(memory_, tables_);
    writeBytes("b.cwl", encodeScreenImage(shifted_.bytes()));
  }
  // The frame panel `panel` of a.cwl ("anim") or b.cwl gives.
  std::vector<int> frameOf(char file, int panel, int scale) const {
    return scaledPanel(file == 'a' ? memory_ : shifted_, tables_, panel, scale);
  }
  GraphicsMemory shifted_;
};

struct WebpFrame {
  std::vector<int> colours;
  int endMs = 0;
};

struct DecodedWebp {
  int width = 0;
  int height = 0;
  int loopCount = -1;
  std::vector<WebpFrame> frames;
};

// Through libwebp's demuxer and animation decoder, as a browser shows it.
inline DecodedWebp readWebp(const std::string& file) {
  const std::vector<std::uint8_t> bytes = readFileBytes(file);
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  WebPAnimDecoderOptionsInit(&options);
  options.color_mode = MODE_RGBA;
  const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(
      WebPAnimDecoderNew(&data, &options), &WebPAnimDecoderDelete);
  DecodedWebp out;
  WebPAnimInfo info;
  if (!decoder || WebPAnimDecoderGetInfo(decoder.get(), &info) == 0) return out;
  out.width = static_cast<int>(info.canvas_width);
  out.height = static_cast<int>(info.canvas_height);
  out.loopCount = static_cast<int>(info.loop_count);
  while (WebPAnimDecoderHasMoreFrames(decoder.get()) != 0) {
    std::uint8_t* rgba = nullptr;
    int endMs = 0;
    if (WebPAnimDecoderGetNext(decoder.get(), &rgba, &endMs) == 0) return DecodedWebp{};
    out.frames.push_back(
        {colourNumbers(rgba, static_cast<std::size_t>(out.width) * out.height), endMs});
  }
  return out;
}

// ---- APNG, its chunks read by hand ----

struct PngChunk {
  std::string type;
  std::vector<std::uint8_t> data;
  bool crcGood = false;
};

inline std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

inline std::vector<PngChunk> pngChunks(const std::vector<std::uint8_t>& png) {
  std::vector<PngChunk> chunks;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = be32(&png[at]);
    if (at + 12 + length > png.size()) break;
    PngChunk chunk;
    chunk.type.assign(reinterpret_cast<const char*>(&png[at + 4]), 4);
    chunk.data.assign(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                      png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    chunk.crcGood = crc32(0, &png[at + 4], length + 4) == be32(&png[at + 8 + length]);
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  return chunks;
}

inline void putChunk(std::vector<std::uint8_t>& png, const std::string& type,
                     const std::vector<std::uint8_t>& data) {
  const auto put32 = [&png](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      png.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  put32(static_cast<std::uint32_t>(data.size()));
  const std::size_t from = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  put32(static_cast<std::uint32_t>(crc32(0, &png[from], static_cast<uInt>(png.size() - from))));
}

// ---- bad input, through the real program ----

struct RunResult {
  int status = -1;
  std::string errorText;
};

inline RunResult runBinary(const fs::path& dir, const std::string& args,
                           const fs::path& errorFile) {
  // A run that waits on a pipe is cut short rather than holding up the tests.
  const std::string command = "cd '" + dir.string() +
                              "' && timeout 20 '" CELWHEEL_BINARY "' export " + args +
                              " >/dev/null 2>'" + errorFile.string() + "'";
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(errorFile);
  std::ostringstream text;
  text << in.rdbuf();
  result.errorText = text.str();
  return result;
}

// ---- the man page keeps up with the options ----

inline std::string commandOutput(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  pclose(pipe);
  return text;
}

}  // namespace celwheel::export_tests
