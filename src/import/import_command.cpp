// The import pipeline:
//   1. parse and check the options; refuse an output that is there and not a regular file, and,
//      with --name, a catalogue that a save would not rewrite either;
//   2. read the pictures and cut them into frames (sheet cells, GIF frames as a player shows them,
//      one PNG each); frames past the fourteenth are counted, not used;
//   3. place each frame in a 59x59 inside and map its colours; any refusal stops before a write;
//   4. compose the work screen and write OUT.cwl atomically; then list the name, as a save does.
#include "import/import_command.h"

#include <filesystem>
#include <iostream>

#include "files/animation_file.h"
#include "files/catalogue_file.h"
#include "files/disk_files.h"
#include "formats/catalogue.h"
#include "import/colour_mapping.h"
#include "import/frame_placement.h"
#include "import/gif_frames.h"
#include "import/import_options.h"
#include "import/imported_screen.h"
#include "io/bounded_file.h"
#include "layout/fixed_tables.h"
#include "pictures/png_reading.h"

namespace celwheel {

namespace {

constexpr int kRefused = 2;
constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

int refuse(const std::string& message) {
  std::cerr << "celwheel import: " << message << "\n";
  return kRefused;
}

struct Frames {
  std::vector<CellPicture> cells;
  int total = 0;  // frames in the pictures, also those left out
};

class FrameCollector {
 public:
  explicit FrameCollector(const ImportOptions& options)
      : options_(options),
        mapper_(graphicsColours(options.background, options.palette), options.exact) {}

  // Places and maps one frame, or says why it is refused.
  Result<void> add(const FrameView& frame, const std::string& where) {
    ++frames_.total;
    if (frames_.total > kPanelCount) return {};
    const std::string label = where + " frame " + std::to_string(frames_.total);
    Result<Placement> placed = placeFrame(frame.width, frame.height, options_.at, options_.crop);
    if (!placed) return std::move(placed).problem().after(label + ": ");
    CellResult painted = paintCell(frame, *placed, mapper_);
    if (painted.stray) {
      return Problem{Cause::Refused, where + ": colour " + colourName(painted.strayColour) +
                                         " at " + std::to_string(painted.stray->x) + "," +
                                         std::to_string(painted.stray->y) + " (frame " +
                                         std::to_string(frames_.total) +
                                         ") is not one of the four screen colours"};
    }
    frames_.cells.push_back(std::move(painted.cell));
    return {};
  }
  // Counts a frame that is not read at all.
  void skip() { ++frames_.total; }

  [[nodiscard]] bool full() const { return frames_.total >= kPanelCount; }
  [[nodiscard]] const Frames& frames() const { return frames_; }
  [[nodiscard]] const ColourMapper& mapper() const { return mapper_; }

 private:
  const ImportOptions& options_;
  ColourMapper mapper_;
  Frames frames_;
};

// A picture file read whole: only a regular file, and no more than any picture worth importing.
Result<std::vector<std::uint8_t>> readPictureFile(const std::string& path) {
  Result<std::vector<std::uint8_t>> file =
      readBoundedFile(path, kMaxPictureFileBytes, PastLimit::Refuse);
  if (!file) return std::move(file).problem().after("cannot read " + path + ": ");
  return file;
}

// The PNG picture in the file at `path`.
Result<ArgbPicture> readPngFile(const std::string& path) {
  const Result<std::vector<std::uint8_t>> bytes = readPictureFile(path);
  if (!bytes) return bytes.problem();
  Result<ArgbPicture> picture = readPngPicture(*bytes);
  if (!picture) return std::move(picture).problem().after(path + ": ");
  return picture;
}

Result<void> readSheet(const ImportOptions& options, FrameCollector& collector) {
  const std::string& path = options.inputs.front();
  const Result<ArgbPicture> read = readPngFile(path);
  if (!read) return read.problem();
  const ArgbPicture& sheet = *read;
  const CellSize cell = options.cell.value_or(CellSize{sheet.height, sheet.height});
  if (sheet.width % cell.width != 0 || sheet.height % cell.height != 0) {
    return Problem{Cause::Refused, path + ": the " + std::to_string(sheet.width) + "x" +
                                       std::to_string(sheet.height) +
                                       " sheet does not divide into " + std::to_string(cell.width) +
                                       "x" + std::to_string(cell.height) +
                                       " cells (--cell WxH gives the frame size)"};
  }
  for (int top = 0; top < sheet.height; top += cell.height) {
    for (int left = 0; left < sheet.width; left += cell.width) {
      const FrameView frame{sheet.pixels.data() + static_cast<std::size_t>(top) * sheet.width +
                                static_cast<std::size_t>(left),
                            cell.width,
                            cell.height,
                            sheet.width,
                            {left, top}};
      if (Result<void> added = collector.add(frame, path); !added) return added;
    }
  }
  return {};
}

Result<void> readGif(const ImportOptions& options, FrameCollector& collector) {
  const std::string& path = options.inputs.front();
  const Result<std::vector<std::uint8_t>> bytes = readPictureFile(path);
  if (!bytes) return bytes.problem();
  Result<int> frameCount = readGifFrames(
      *bytes, kPanelCount, [&](const FrameView& frame) { return collector.add(frame, path); });
  if (!frameCount) {
    const std::string& text = frameCount.problem().text;
    // The collector's problems name the file already.
    if (text.rfind(path, 0) == 0) return std::move(frameCount).problem();
    return std::move(frameCount).problem().after(path + ": ");
  }
  for (int i = kPanelCount; i < *frameCount; ++i) collector.skip();
  return {};
}

Result<void> readFramePngs(const ImportOptions& options, FrameCollector& collector) {
  for (const std::string& path : options.inputs) {
    if (collector.full()) {
      collector.skip();
      continue;
    }
    const Result<ArgbPicture> read = readPngFile(path);
    if (!read) return read.problem();
    const ArgbPicture& picture = *read;
    if (Result<void> added = collector.add(
            FrameView{picture.pixels.data(), picture.width, picture.height, picture.width, {0, 0}},
            path);
        !added)
      return added;
  }
  return {};
}

// An output in the way that a rename should not replace: a directory, a device, a pipe (a link is
// followed to what it names).
Result<void> checkOutput(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (error) return Problem{Cause::Refused, "cannot look at " + path + ": " + error.message()};
  if (status.type() != std::filesystem::file_type::regular) {
    return Problem{Cause::Refused, path + " is there and is not a regular file"};
  }
  return {};
}

// A save rewrites neither a damaged catalogue nor one it cannot read; the import refuses those
// before it writes anything.
Result<void> checkCatalogue(DiskFiles& files, const std::string& catalogueName,
                            const std::string& name) {
  const Result<CatalogueFile> catalogue = openCatalogue(files);
  if (catalogue) return {};
  const char* what =
      catalogue.problem().cause == Cause::Damaged ? " is damaged" : " cannot be read";
  return Problem{Cause::Refused,
                 catalogueName + what + ", so " + name + " cannot be listed; nothing written"};
}

std::string inFolder(const std::filesystem::path& folder, const std::string& name) {
  return (folder / name).string();
}

}  // namespace

int runImportCommand(int argc, char** argv) {
  const ParsedImportOptions parsed = parseImportOptions(argc, argv);
  if (parsed.outcome == ParseOutcome::HelpShown) {
    std::cout << parsed.message;
    return 0;
  }
  if (parsed.outcome == ParseOutcome::Refused) return refuse(parsed.message);
  const ImportOptions& options = parsed.options;
  if (const Result<void> usable = checkOutput(options.output); !usable) {
    return refuse(usable.problem().text);
  }

  // With --name the files are those of OUT's folder, where the editor will look for them.
  const std::filesystem::path outputPath(options.output);
  const std::filesystem::path folder = options.name.empty() ? "" : outputPath.parent_path();
  const std::string outputName =
      options.name.empty() ? options.output : outputPath.filename().string();
  CurrentDirectoryFiles files(folder);
  const std::string catalogueName = inFolder(folder, kCatalogueFileName);
  if (!options.name.empty()) {
    if (const Result<void> listable = checkCatalogue(files, catalogueName, options.name);
        !listable) {
      return refuse(listable.problem().text);
    }
  }

  FrameCollector collector(options);
  Result<void> read;
  switch (options.source) {
    case ImportSource::Sheet:
      read = readSheet(options, collector);
      break;
    case ImportSource::Gif:
      read = readGif(options, collector);
      break;
    case ImportSource::Frames:
      read = readFramePngs(options, collector);
      break;
  }
  if (!read) return refuse(read.problem().text);
  const Frames& frames = collector.frames();

  const GraphicsMemory screen = importedWorkScreen(frames.cells, FixedTables::load());
  if (const Result<void> written = writeAnimationFile(files, outputName, screen); !written) {
    return refuse("cannot write " + options.output +
                  (written.problem().cause == Cause::DiskFull ? ": the disk is full" : ""));
  }
  if (!options.name.empty() && !listName(files, options.name)) {
    return refuse("wrote " + options.output + ", but cannot rewrite the catalogue " +
                  catalogueName + ": " + options.name + " is not listed");
  }
  std::cout << "colours: " << collector.mapper().describe() << "\n";
  if (frames.total > kPanelCount) {
    const int left = frames.total - kPanelCount;
    std::cerr << "celwheel import: " << left << (left == 1 ? " frame" : " frames")
              << " left out: there are 14 panels\n";
  }
  return 0;
}

}  // namespace celwheel
