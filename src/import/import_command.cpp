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

#include "files/catalogue_file.h"
#include "files/disk_files.h"
#include "formats/catalogue.h"
#include "formats/screen_image.h"
#include "import/import_options.h"
#include "import/imported_screen.h"
#include "import/picture_frames.h"
#include "io/bounded_file.h"
#include "io/printable_text.h"
#include "layout/fixed_tables.h"

namespace celwheel {

namespace {

constexpr int kRefused = 2;
constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

int refuse(const std::string& message) {
  // Paths and arguments are the user's own: their control characters are escaped.
  std::cerr << "celwheel import: " << printableText(message) << "\n";
  return kRefused;
}

// A picture file read whole: only a regular file, and no more than any picture worth importing.
std::string readPictureFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  BoundedFile file = readBoundedFile(path, kMaxPictureFileBytes, PastLimit::Refuse);
  if (file.status.outcome != ReadOutcome::Read) {
    return "cannot read " + path + ": " + describeReadStatus(file.status, kMaxPictureFileBytes);
  }
  bytes = std::move(file.bytes);
  return {};
}

std::string readSheet(const ImportOptions& options, FrameCollector& collector) {
  const std::string& path = options.inputs.front();
  std::vector<std::uint8_t> bytes;
  if (auto problem = readPictureFile(path, bytes); !problem.empty()) return problem;
  return addSheetFrames(bytes, path, collector);
}

std::string readGif(const ImportOptions& options, FrameCollector& collector) {
  const std::string& path = options.inputs.front();
  std::vector<std::uint8_t> bytes;
  if (auto problem = readPictureFile(path, bytes); !problem.empty()) return problem;
  return addGifFrames(bytes, path, collector);
}

std::string readFramePngs(const ImportOptions& options, FrameCollector& collector) {
  // Frames past the panels are not decoded, but a name among them that is wrong is as much a
  // mistake as one among the first.
  for (const std::string& path : options.inputs) {
    if (const ReadStatus status = checkReadableFile(path); status.outcome != ReadOutcome::Read) {
      return "cannot read " + path + ": " + describeReadStatus(status, kMaxPictureFileBytes);
    }
  }
  for (const std::string& path : options.inputs) {
    if (collector.full()) {
      collector.skip();
      continue;
    }
    std::vector<std::uint8_t> bytes;
    if (auto problem = readPictureFile(path, bytes); !problem.empty()) return problem;
    if (auto problem = addPngFrame(bytes, path, collector); !problem.empty()) return problem;
  }
  return {};
}

// An output in the way that a rename should not replace: a directory, a device, a pipe (a link is
// followed to what it names).
std::string outputProblem(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (error) return "cannot look at " + path + ": " + error.message();
  if (status.type() != std::filesystem::file_type::regular) {
    return path + " is there and is not a regular file";
  }
  return {};
}

// A save rewrites neither a damaged catalogue nor one it cannot read; the import refuses those
// before it writes anything. Empty when the name can be listed.
std::string catalogueProblem(DiskFiles& files, const std::string& name) {
  switch (openCatalogue(files).state) {
    case CatalogueState::Listed:
      return {};
    case CatalogueState::Damaged:
      return "is damaged, so " + name + " cannot be listed; nothing written";
    case CatalogueState::Unreadable:
      return "cannot be read, so " + name + " cannot be listed; nothing written";
  }
  return {};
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
  return runImport(parsed.options);
}

int runImport(const ImportOptions& options) {
  if (auto problem = outputProblem(options.output); !problem.empty()) return refuse(problem);

  // With --name the files are those of OUT's folder, where the editor will look for them.
  const std::filesystem::path outputPath(options.output);
  const std::filesystem::path folder = options.name.empty() ? "" : outputPath.parent_path();
  const std::string outputName =
      options.name.empty() ? options.output : outputPath.filename().string();
  CurrentDirectoryFiles files(folder);
  const std::string catalogueName = inFolder(folder, kCatalogueFileName);
  if (!options.name.empty()) {
    if (auto problem = catalogueProblem(files, options.name); !problem.empty()) {
      return refuse(catalogueName + " " + problem);
    }
  }

  FrameCollector collector(options);
  std::string problem;
  switch (options.source) {
    case ImportSource::Sheet:
      problem = readSheet(options, collector);
      break;
    case ImportSource::Gif:
      problem = readGif(options, collector);
      break;
    case ImportSource::Frames:
      problem = readFramePngs(options, collector);
      break;
  }
  if (!problem.empty()) return refuse(problem);
  const Frames& frames = collector.frames();

  const GraphicsMemory screen = importedWorkScreen(frames.cells, FixedTables::load());
  if (const FileFault fault = files.write(outputName, encodeScreenImage(screen.bytes()));
      fault != FileFault::None) {
    return refuse("cannot write " + options.output +
                  (fault == FileFault::DiskFull ? ": the disk is full" : ""));
  }
  if (!options.name.empty() && listName(files, options.name) != Listing::Listed) {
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
