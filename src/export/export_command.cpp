// The export pipeline: parse and check the options; read the screen image file and check it as
// loading does; cut the frames (the screen, the panel insides or a thumbnail's part) at the chosen
// scale; write the GIF or PNG atomically with the four colours of the chosen background and
// palette; a PNG to fit a size is resized last.
#include "export/export_command.h"

#include <iostream>
#include <vector>

#include "export/export_frames.h"
#include "export/export_options.h"
#include "export/fit_picture.h"
#include "export/frame_delays.h"
#include "export/gif_file.h"
#include "export/thumbnail.h"
#include "formats/picture_signature.h"
#include "formats/screen_image.h"
#include "io/bounded_file.h"
#include "io/printable_text.h"
#include "pictures/png_file.h"

namespace celwheel {

namespace {

constexpr int kRefused = 2;

int refuse(const std::string& message) {
  // Paths and arguments are the user's own: their control characters are escaped.
  std::cerr << "celwheel export: " << printableText(message) << "\n";
  return kRefused;
}

// Empty on success, else why the file cannot be used. As loading does, only a regular file is read
// and no more of it than a screen image can use.
std::string readScreenImage(const std::string& path, GraphicsMemory& memory) {
  const BoundedFile read = readBoundedFile(path, kScreenImageFileBytes, PastLimit::Cut);
  if (read.status.outcome != ReadOutcome::Read) {
    return "cannot read " + path + ": " + describeReadStatus(read.status, kScreenImageFileBytes);
  }
  const std::vector<std::uint8_t>& file = read.bytes;
  if (const PictureKind kind = recognisePicture(file); kind != PictureKind::None) {
    return pictureNotAnimation(path, kind);
  }
  // Bytes a short length word leaves out stay 0, as on a freshly cleared screen.
  const ScreenImageResult result = decodeScreenImage(file, GraphicsMemory().bytes());
  switch (result.error) {
    case ScreenImageError::None:
      break;
    case ScreenImageError::TooShortForHeader:
      return path + " is not a screen image file: too short for its header";
    case ScreenImageError::ShorterThanLength:
      return path + " is shorter than its header says";
  }
  memory.bytes() = result.decoded.image;
  return {};
}

IndexedImage withColours(IndexedFrame frame, const std::array<Rgb, 4>& colours) {
  return {frame.width, frame.height, std::move(frame.indices),
          std::vector<Rgb>(colours.begin(), colours.end())};
}

std::string writePng(const ExportOptions& options, const IndexedImage& picture) {
  if (options.fitSide > 0) return writeRgbPng(options.output, fitPicture(picture, options.fitSide));
  return writeIndexedPng(options.output, picture);
}

std::string writeExport(const ExportOptions& options, const GraphicsMemory& memory) {
  const std::array<Rgb, 4> colours = graphicsColours(options.background, options.palette);
  const PixelBlock block = pixelBlock(options.scale, options.aspect);
  const FixedTables tables = FixedTables::load();
  switch (options.format) {
    case ExportFormat::Gif: {
      GifAnimation animation;
      animation.colours = colours;
      animation.frames = panelFrames(memory, tables, options.firstPanel, options.lastPanel, block);
      animation.delaysCs =
          frameDelaysCs(static_cast<int>(animation.frames.size()), options.frameMs);
      animation.loopPlays = options.loopPlays;
      return writeAnimatedGif(options.output, animation);
    }
    case ExportFormat::Png:
      return writePng(options, withColours(screenFrame(memory, block), colours));
    case ExportFormat::Thumbnail:
      return writeIndexedPng(
          options.output,
          withColours(thumbnailFrame(memory, tables, options.thumbnailSide), colours));
    case ExportFormat::Sheet:
      return writePng(options, withColours(panelSheet(memory, tables, options.firstPanel,
                                                      options.lastPanel, block),
                                           colours));
  }
  return "unknown export format";
}

}  // namespace

int runExportCommand(int argc, char** argv) {
  const ParsedExportOptions parsed = parseExportOptions(argc, argv);
  if (parsed.outcome == ParseOutcome::HelpShown) {
    std::cout << parsed.message;
    return 0;
  }
  if (parsed.outcome == ParseOutcome::Refused) return refuse(parsed.message);
  return runExport(parsed.options);
}

int runExport(const ExportOptions& options) {
  GraphicsMemory memory;
  if (auto problem = readScreenImage(options.input, memory); !problem.empty()) {
    return refuse(problem);
  }
  if (auto problem = writeExport(options, memory); !problem.empty()) {
    return refuse("cannot write " + options.output + ": " + problem);
  }
  return 0;
}

}  // namespace celwheel
