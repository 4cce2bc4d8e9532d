// The export pipeline:
//   1. parse and check the options; refuse an output that a write would refuse;
//   2. read every screen image file of the reel and check it as loading does;
//   3. cut the frames (the screen, the panel insides of each file in turn or a thumbnail's part)
//      at the chosen scale, time them and lay out a sheet; any refusal stops before a write;
//   4. encode with the four colours of the chosen background and palette (a PNG to fit a size is
//      resized last) and write the file, or the sheet and its JSON together, atomically.
#include "export/export_command.h"

#include <filesystem>
#include <iostream>
#include <vector>

#include "cli/command_names.h"
#include "cli/command_refusal.h"
#include "export/export_frames.h"
#include "export/export_options.h"
#include "export/fit_picture.h"
#include "export/frame_delays.h"
#include "export/gif_file.h"
#include "export/reel.h"
#include "export/sprite_sheet.h"
#include "export/thumbnail.h"
#include "export/webp_file.h"
#include "io/atomic_file.h"
#include "io/printable_text.h"
#include "layout/screen_layout.h"
#include "pictures/apng_file.h"
#include "pictures/png_file.h"

namespace celwheel {

namespace {

using Bytes = std::vector<std::uint8_t>;

int refuse(const std::string& message) {
  return refuseCommand("export", message);
}

IndexedImage withColours(IndexedFrame frame, const std::array<Rgb, 4>& colours) {
  return {frame.width, frame.height, std::move(frame.indices),
          std::vector<Rgb>(colours.begin(), colours.end())};
}

std::optional<int> transparentIndex(Transparency transparency) {
  if (transparency == Transparency::ColourZero) return 0;
  return std::nullopt;
}

Result<Bytes> encodePng(const ExportOptions& options, const IndexedImage& picture) {
  if (options.fitSide > 0) return encodeRgbPng(fitPicture(picture, options.fitSide));
  return encodeIndexedPng(picture, transparentIndex(options.transparency));
}

Result<Bytes> encodeApng(FrameAnimation animation) {
  AnimatedPng png;
  png.width = animation.frames.front().width;
  png.height = animation.frames.front().height;
  png.palette.assign(animation.colours.begin(), animation.colours.end());
  png.transparentIndex = transparentIndex(animation.transparency);
  for (IndexedFrame& frame : animation.frames) png.frames.push_back(std::move(frame.indices));
  png.delaysMs = std::move(animation.timesMs);
  png.loopPlays = animation.loopPlays;
  return encodeAnimatedPng(png);
}

// What the export writes: the output's bytes and, for a sheet with --json, the layout's.
struct Encoded {
  Bytes output;
  std::string json;
};

// The frames of a reel, timed and laid out; a problem means the options do not fit the frames.
struct Planned {
  Reel reel;
  std::vector<int> timesMs;
  SheetLayout layout;
};

Result<Planned> planReel(const ExportOptions& options, const std::vector<GraphicsMemory>& screens) {
  Planned plan;
  plan.reel = cutReel(screens, options.parts, FixedTables::load(),
                      pixelBlock(options.scale, options.aspect));
  const auto count = static_cast<int>(plan.reel.frames.size());
  Result<std::vector<int>> times = frameTimesMs(count, options.frameMs, options.holdLastMs);
  if (!times) return std::move(times).problem();
  plan.timesMs = std::move(*times);
  if (options.format == ExportFormat::Sheet) {
    const IndexedFrame& first = plan.reel.frames.front().picture;
    Result<SheetLayout> layout =
        layoutSheet(count, first.width, first.height, options.columns, options.padding);
    if (!layout) return std::move(layout).problem();
    plan.layout = std::move(*layout);
  }
  return plan;
}

Result<Encoded> encodeReel(const ExportOptions& options, Planned plan,
                           const std::array<Rgb, 4>& colours) {
  if (options.format == ExportFormat::Sheet) {
    Encoded encoded;
    if (!options.jsonOutput.empty()) {
      const std::string image = std::filesystem::path(options.output).filename().string();
      encoded.json = sheetJson(plan.reel, plan.layout, {image, options.scale, plan.timesMs});
    }
    Result<Bytes> png =
        encodePng(options, withColours(composeSheet(plan.reel.frames, plan.layout), colours));
    if (!png) return std::move(png).problem();
    encoded.output = std::move(*png);
    return encoded;
  }
  FrameAnimation animation{
      colours, options.transparency, {}, std::move(plan.timesMs), options.loopPlays};
  for (ReelFrame& frame : plan.reel.frames) animation.frames.push_back(std::move(frame.picture));
  Result<Bytes> bytes = options.format == ExportFormat::Gif    ? encodeAnimatedGif(animation)
                        : options.format == ExportFormat::Webp ? encodeAnimatedWebp(animation)
                                                               : encodeApng(std::move(animation));
  if (!bytes) return std::move(bytes).problem();
  return Encoded{std::move(*bytes), {}};
}

Result<Bytes> encodeScreen(const ExportOptions& options, const GraphicsMemory& memory,
                           const std::array<Rgb, 4>& colours) {
  if (options.format == ExportFormat::Thumbnail) {
    return encodeIndexedPng(
        withColours(thumbnailFrame(memory, FixedTables::load(), options.thumbnailSide), colours),
        transparentIndex(options.transparency));
  }
  return encodePng(
      options,
      withColours(screenFrame(memory, pixelBlock(options.scale, options.aspect)), colours));
}

Result<void> writeEncoded(const ExportOptions& options, const Encoded& encoded) {
  if (options.jsonOutput.empty()) return writeFileAtomically(options.output, encoded.output);
  const std::span<const std::uint8_t> json(
      reinterpret_cast<const std::uint8_t*>(encoded.json.data()), encoded.json.size());
  const FileToWrite files[] = {{options.output, encoded.output}, {options.jsonOutput, json}};
  return writeFilesTogether(files);
}

// The panels of each part as the options leave them, the drawn ones where no range was chosen; a
// problem when such a file has no panel drawn. Empty panels in a range are named on standard error.
Result<void> choosePanels(std::vector<ReelPart>& parts,
                          const std::vector<GraphicsMemory>& screens) {
  const FixedTables tables = FixedTables::load();
  for (std::size_t i = 0; i < parts.size() && i < screens.size(); ++i) {
    ReelPart& part = parts[i];
    if (!part.panelsChosen) {
      const std::optional<PanelSpan> drawn = drawnPanels(screens[i], tables);
      if (!drawn) {
        return Problem{Cause::Refused, "every panel of " + printableText(part.file) +
                                           " is empty: drop a drawing into a panel first, or "
                                           "name the panels with --panels A-B"};
      }
      part.firstPanel = drawn->first;
      part.lastPanel = drawn->last;
    }
    std::string empty;
    int emptyCount = 0;
    for (int panel = part.firstPanel; panel <= part.lastPanel; ++panel) {
      if (anythingDrawn(screens[i], panelInside(tables, panel))) continue;
      empty += (emptyCount++ == 0 ? "" : ", ") + std::to_string(panel);
    }
    if (emptyCount > 0) {
      std::cerr << "celwheel export: warning: " << (emptyCount == 1 ? "panel " : "panels ") << empty
                << " of " << printableText(part.file) << (emptyCount == 1 ? " is" : " are")
                << " empty\n";
    }
  }
  return {};
}

}  // namespace

int runExportCommand(int argc, char** argv) {
  const Result<CommandLine<ExportOptions>> parsed = parseExportOptions(argc, argv);
  if (!parsed) return refuse(parsed.problem().text);
  if (const auto* help = std::get_if<HelpAsked>(&*parsed)) {
    std::cout << help->text;
    return 0;
  }
  return runExport(std::get<ExportOptions>(*parsed));
}

int runExport(const ExportOptions& options) {
  for (const std::string& output : {options.output, options.jsonOutput}) {
    if (output.empty()) continue;
    if (const Result<void> replaceable = checkReplaceable(output); !replaceable) {
      return refuse("cannot write " + output + ": " + replaceable.problem().text);
    }
  }
  for (const ReelPart& part : options.parts) {
    if (const auto meant = animationFileMeant(part.file)) {
      return refuse("there is no " + part.file + "; did you mean " + *meant + "?");
    }
  }
  CurrentDirectoryFiles files;
  const Result<std::vector<GraphicsMemory>> screens = readReelScreens(files, options.parts);
  if (!screens) return refuse(screens.problem().text);

  const std::array<Rgb, 4> colours = graphicsColours(options.background, options.palette);
  Result<Encoded> encoded = Problem{};
  if (options.format == ExportFormat::Png || options.format == ExportFormat::Thumbnail) {
    Result<Bytes> picture = encodeScreen(options, screens->front(), colours);
    encoded = picture ? Result<Encoded>(Encoded{std::move(*picture), {}})
                      : Result<Encoded>(std::move(picture).problem());
  } else {
    ExportOptions drawn = options;
    if (const Result<void> chosen = choosePanels(drawn.parts, *screens); !chosen) {
      return refuse(chosen.problem().text);
    }
    Result<Planned> plan = planReel(drawn, *screens);
    if (!plan) return refuse(plan.problem().text);
    encoded = encodeReel(options, std::move(*plan), colours);
  }
  if (!encoded) {
    refuse("cannot write " + options.output + ": " + encoded.problem().text);
    return kCommandWriteFailed;
  }
  if (const Result<void> written = writeEncoded(options, *encoded); !written) {
    // Written together, the problem starts with the file that failed.
    const std::string where = options.jsonOutput.empty() ? options.output + ": " : "";
    refuse("cannot write " + where + written.problem().text);
    return kCommandWriteFailed;
  }
  return 0;
}

}  // namespace celwheel
