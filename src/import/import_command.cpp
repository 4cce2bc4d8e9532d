// The import pipeline:
//   1. parse and check the options; refuse an output that a write would refuse (see atomic_file.h),
//      and, with --name, a catalogue that a save would not rewrite either;
//   2. read the pictures and cut them into frames (sheet cells, GIF frames as a player shows them,
//      one PNG each); frames past the fourteenth are counted, not used;
//   3. place each frame in a 59x59 inside and map its colours; any refusal stops before a write;
//   4. compose the work screen and write OUT.cwl atomically; then list the name, as a save does.
#include "import/import_command.h"

#include <filesystem>
#include <iostream>

#include "cli/command_refusal.h"
#include "files/animation_file.h"
#include "files/catalogue_file.h"
#include "files/disk_files.h"
#include "formats/catalogue.h"
#include "import/import_options.h"
#include "import/imported_screen.h"
#include "import/picture_frames.h"
#include "import/sheet_json.h"
#include "io/atomic_file.h"
#include "io/bounded_file.h"
#include "io/utf8_path.h"
#include "layout/fixed_tables.h"

namespace celwheel {

namespace {

constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

int refuse(const std::string& message) {
  return refuseCommand("import", message);
}

// A picture file read whole: only a regular file, and no more than any picture worth importing.
Result<std::vector<std::uint8_t>> readPictureFile(const std::string& path) {
  Result<std::vector<std::uint8_t>> file =
      readBoundedFile(path, kMaxPictureFileBytes, PastLimit::Refuse);
  if (!file) return std::move(file).problem().after("cannot read " + path + ": ");
  return file;
}

Result<void> readSheet(const ImportOptions& options, FrameCollector& collector) {
  const std::string& path = options.inputs.front();
  const Result<std::vector<std::uint8_t>> bytes = readPictureFile(path);
  if (!bytes) return bytes.problem();
  if (options.layout.empty()) return addSheetFrames(*bytes, path, collector);
  Result<std::vector<std::uint8_t>> layout =
      readBoundedFile(options.layout, kMaxLayoutBytes, PastLimit::Refuse);
  if (!layout) return std::move(layout).problem().after("cannot read " + options.layout + ": ");
  return addLaidOutSheetFrames(*bytes, path, *layout, options.layout, collector);
}

Result<void> readGif(const ImportOptions& options, FrameCollector& collector) {
  const std::string& path = options.inputs.front();
  const Result<std::vector<std::uint8_t>> bytes = readPictureFile(path);
  if (!bytes) return bytes.problem();
  return addGifFrames(*bytes, path, collector);
}

Result<void> readFramePngs(const ImportOptions& options, FrameCollector& collector) {
  // Frames past the panels are not decoded, but a name among them that is wrong is as much a
  // mistake as one among the first.
  for (const std::string& path : options.inputs) {
    if (Result<void> readable = checkReadableFile(path); !readable) {
      return std::move(readable).problem().after("cannot read " + path + ": ");
    }
  }
  for (const std::string& path : options.inputs) {
    if (collector.full()) {
      collector.skip();
      continue;
    }
    const Result<std::vector<std::uint8_t>> bytes = readPictureFile(path);
    if (!bytes) return bytes.problem();
    if (Result<void> added = addPngFrame(*bytes, path, collector); !added) return added;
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
  return utf8FromPath(folder / pathFromUtf8(name));
}

// Writes OUT and lists its name, as a save does; `taken` says what the picture was taken as.
int writeImported(const ImportOptions& options, DiskFiles& files, const std::string& outputName,
                  const std::string& catalogueName, const GraphicsMemory& screen,
                  const FrameCollector& collector, const std::string& taken) {
  if (const Result<void> written = writeAnimationFile(files, outputName, screen); !written) {
    refuse("cannot write " + options.output + ": " + written.problem().text);
    return kCommandWriteFailed;
  }
  if (!options.name.empty()) {
    if (const Result<void> listed = listName(files, options.name); !listed) {
      refuse("wrote " + options.output + ", but cannot write " + catalogueName + ": " +
             listed.problem().text + "; " + options.name + " is not listed");
      return kCommandWriteFailed;
    }
  }
  if (!taken.empty()) std::cout << "taken as " << taken << "\n";
  std::cout << "colours: " << collector.mapper().describe() << "\n";
  return 0;
}

}  // namespace

int runImportCommand(int argc, char** argv) {
  const Result<CommandLine<ImportOptions>> parsed = parseImportOptions(argc, argv);
  if (!parsed) return refuse(parsed.problem().text);
  if (const auto* help = std::get_if<HelpAsked>(&*parsed)) {
    std::cout << help->text;
    return 0;
  }
  return runImport(std::get<ImportOptions>(*parsed));
}

int runImport(const ImportOptions& options) {
  if (const Result<void> replaceable = checkReplaceable(options.output); !replaceable) {
    return refuse("cannot write " + options.output + ": " + replaceable.problem().text);
  }
  // An animation is not lost to an import that named it by mistake.
  std::error_code ignored;
  if (!options.replace &&
      std::filesystem::exists(std::filesystem::symlink_status(options.output, ignored))) {
    return refuse(options.output + " exists; add --replace to replace it");
  }

  // With --name the files are those of OUT's folder, where the editor will look for them.
  const std::filesystem::path outputPath = pathFromUtf8(options.output);
  const std::filesystem::path folder = options.name.empty() ? "" : outputPath.parent_path();
  const std::string outputName =
      options.name.empty() ? options.output : utf8FromPath(outputPath.filename());
  CurrentDirectoryFiles files(folder);
  const std::string catalogueName =
      inFolder(folder, files.find(kCatalogueFileName).value_or(std::string(kCatalogueFileName)));
  if (!options.name.empty()) {
    if (const Result<void> listable = checkCatalogue(files, catalogueName, options.name);
        !listable) {
      return refuse(listable.problem().text);
    }
    if (const Result<void> replaceable = checkReplaceable(catalogueName); !replaceable) {
      return refuse("cannot write " + catalogueName + ": " + replaceable.problem().text);
    }
  }

  FrameCollector collector(options);
  // A sheet taken whole that is a picture of the whole screen (as `export --png` writes) is that
  // screen, not frames.
  if (options.source == ImportSource::Sheet && !options.cell && options.layout.empty() &&
      !options.at && !options.crop) {
    const std::string& path = options.inputs.front();
    const Result<std::vector<std::uint8_t>> bytes = readPictureFile(path);
    if (!bytes) return refuse(bytes.problem().text);
    const Result<std::optional<GraphicsMemory>> screen = readWholeScreen(*bytes, path, collector);
    if (!screen) return refuse(screen.problem().text);
    if (*screen)
      return writeImported(options, files, outputName, catalogueName, **screen, collector,
                           "the whole screen");
  }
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
  if (const int written =
          writeImported(options, files, outputName, catalogueName, screen, collector, "");
      written != 0) {
    return written;
  }
  if (frames.total > kPanelCount) {
    const int left = frames.total - kPanelCount;
    std::cerr << "celwheel import: " << left << (left == 1 ? " frame" : " frames")
              << " left out: there are 14 panels\n";
  }
  return 0;
}

}  // namespace celwheel
