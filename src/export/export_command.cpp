// The export pipeline: parse and check the options; read the screen image file and check it as
// loading does; cut the frames (the screen, the panel insides or a thumbnail's part) at the chosen
// scale; write the GIF or PNG atomically with the four colours of the chosen background and
// palette; a PNG to fit a size is resized last.
#include "export/export_command.h"

#include <iostream>
#include <vector>

#include "cli/command_names.h"
#include "cli/command_refusal.h"
#include "export/export_frames.h"
#include "export/export_options.h"
#include "export/fit_picture.h"
#include "export/frame_delays.h"
#include "export/gif_file.h"
#include "export/thumbnail.h"
#include "files/animation_file.h"
#include "io/atomic_file.h"
#include "pictures/png_file.h"

namespace celwheel {

namespace {

int refuse(const std::string& message) {
  return refuseCommand("export", message);
}

IndexedImage withColours(IndexedFrame frame, const std::array<Rgb, 4>& colours) {
  return {frame.width, frame.height, std::move(frame.indices),
          std::vector<Rgb>(colours.begin(), colours.end())};
}

Result<void> writePng(const ExportOptions& options, const IndexedImage& picture) {
  if (options.fitSide > 0) return writeRgbPng(options.output, fitPicture(picture, options.fitSide));
  return writeIndexedPng(options.output, picture);
}

Result<void> writeExport(const ExportOptions& options, const GraphicsMemory& memory) {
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
  return Problem{Cause::Refused, "unknown export format"};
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
  const std::string& output = options.output;
  if (const Result<void> replaceable = checkReplaceable(output); !replaceable) {
    return refuse("cannot write " + output + ": " + replaceable.problem().text);
  }
  if (const auto meant = animationFileMeant(options.input)) {
    return refuse("there is no " + options.input + "; did you mean " + *meant + "?");
  }
  // The file is read as loading reads it; bytes a short length word leaves out stay 0, as on a
  // freshly cleared screen.
  CurrentDirectoryFiles files;
  const Result<std::vector<std::uint8_t>> image =
      readAnimationFile(files, options.input, PicturesAs::Refused);
  if (!image) return refuse(image.problem().text);
  GraphicsMemory memory;
  memory.load(*image);
  if (const Result<void> written = writeExport(options, memory); !written) {
    refuse("cannot write " + output + ": " + written.problem().text);
    return kCommandWriteFailed;
  }
  return 0;
}

}  // namespace celwheel
