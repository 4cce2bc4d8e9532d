#include "export/export_options.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <string_view>

#include "cli/colour_options.h"
#include "cli/number_options.h"
#include "encoding/ascii_case.h"
#include "layout/fixed_tables.h"
#include "result/result.h"

namespace celwheel {

namespace {

std::optional<int> panelNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > kPanelCount) return std::nullopt;
  return value;
}

struct PanelRange {
  int first = 1;
  int last = kPanelCount;
};

// "A-B" or a single panel "A".
Result<PanelRange> parsePanelRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  const auto a = panelNumber(text.substr(0, dash));
  const auto b = dash == std::string_view::npos ? a : panelNumber(text.substr(dash + 1));
  if (!a || !b) return Problem{Cause::Refused, "panels are numbered 1 to 14, as A-B or A"};
  if (*a > *b) return Problem{Cause::Refused, "the last panel comes before the first"};
  return PanelRange{*a, *b};
}

// Suffixes that name a kind of file; an output ending in one of them must be of that kind, so that
// no GIF lands under a PNG's name, nor any picture over an animation. Other names are kept as
// given.
constexpr std::array<std::string_view, 7> kKnownSuffixes = {".gif", ".png",  ".jpg", ".jpeg",
                                                            ".bmp", ".webp", ".cwl"};

// Whether `output` may hold the format.
Result<void> checkSuffix(const std::string& output, ExportFormat format, std::string_view option) {
  const std::string_view wanted = format == ExportFormat::Gif ? ".gif" : ".png";
  const std::string lower = lowerAscii(output);
  for (const std::string_view suffix : kKnownSuffixes) {
    if (suffix == wanted || !lower.ends_with(suffix)) continue;
    std::string problem = output;
    problem += " ends in ";
    problem += suffix;
    problem += ", but ";
    problem += option;
    problem += format == ExportFormat::Gif ? " writes a GIF: name it " : " writes a PNG: name it ";
    problem += output.substr(0, output.size() - suffix.size());
    problem += wanted;
    return Problem{Cause::Refused, std::move(problem)};
  }
  return {};
}

}  // namespace

ParsedExportOptions parseExportOptions(int argc, const char* const* argv) {
  ParsedExportOptions parsed;
  ExportOptions& options = parsed.options;

  CLI::App app{"Export a saved animation as an animated GIF, a PNG of the screen or a sprite sheet",
               "celwheel export"};
  app.add_option("NAME.cwl", options.input, "The animation's screen image file")
      ->required()
      ->type_name("");
  std::string gifPath;
  std::string pngPath;
  std::string sheetPath;
  auto* gif = app.add_option("--gif", gifPath, "Animated GIF of the panel insides, one per frame")
                  ->type_name("OUT.gif");
  auto* png =
      app.add_option("--png", pngPath, "PNG of the whole 320x200 screen")->type_name("OUT.png");
  auto* sheet = app.add_option("--sheet", sheetPath, "PNG of the panel insides side by side")
                    ->type_name("OUT.png");
  std::string thumbnailPath;
  auto* thumbnail =
      app.add_option("--thumbnail", thumbnailPath,
                     "PNG of the first panel with a drawing (else the edit cell, else the screen), "
                     "pixel-sharp in a square, as file managers show it")
          ->type_name("OUT.png");
  gif->excludes(png)->excludes(sheet)->excludes(thumbnail);
  png->excludes(sheet)->excludes(thumbnail);
  sheet->excludes(thumbnail);
  app.add_option("--size", options.thumbnailSide, "The thumbnail's side (default 128)")
      ->type_name("N")
      ->needs(thumbnail)
      ->transform(decimalNumberIn(1, kMaxFitSide));

  std::string panels;
  app.add_option("--panels", panels, "Panels to export, in order (default 1-14)")
      ->type_name("A-B")
      ->excludes(png)
      ->excludes(thumbnail)
      ->check([](const std::string& text) {
        // CLI11's checks give an empty string for a value they accept.
        const Result<PanelRange> range = parsePanelRange(text);
        return range ? std::string() : range.problem().text;
      });
  app.add_option("--frame-ms", options.frameMs, "How long each GIF frame shows (default 100)")
      ->type_name("MS")
      ->needs(gif)
      // From 0, so that a shorter delay is told why it is refused; the help shows what is taken.
      ->transform(decimalNumberIn(0, kMaxFrameMs)
                      .description("INT in [" + std::to_string(kMinFrameMs) + " - " +
                                   std::to_string(kMaxFrameMs) + "]"))
      ->check([](const std::string& text) -> std::string {
        int ms = 0;
        std::from_chars(text.data(), text.data() + text.size(), ms);
        if (ms < kMinFrameMs) {
          return "at least 20 ms: browsers show shorter GIF delays as 100 ms";
        }
        return {};
      });
  app.add_option("--loop", options.loopPlays,
                 "Play the GIF N times in all, then stop on the last frame; 0 (the default) "
                 "loops forever")
      ->type_name("N")
      ->needs(gif)
      ->transform(decimalNumberIn(0, kMaxLoopPlays));
  addColourOptions(app, options.palette, options.background);
  app.add_option("--scale", options.scale, "Draw each pixel N times larger (default 1)")
      ->type_name("N")
      ->excludes(thumbnail)
      ->transform(decimalNumberIn(1, kMaxExportScale));
  bool aspect = false;
  app.add_flag("--aspect", aspect,
               "Draw each pixel as a 5x6 block (times the scale), as the classic display showed it")
      ->excludes(thumbnail);

  app.add_option("--fit", options.fitSide,
                 "Resize the PNG to the largest size with its aspect that fits in N x N, each "
                 "pixel the average of what it covers (for thumbnails)")
      ->type_name("N")
      ->excludes(gif)
      ->excludes(thumbnail)
      ->transform(decimalNumberIn(1, kMaxFitSide));

  if (!parseCommandLine(app, argc, argv, parsed)) return parsed;

  if (*gif) {
    options.format = ExportFormat::Gif;
    options.output = gifPath;
  } else if (*png) {
    options.format = ExportFormat::Png;
    options.output = pngPath;
  } else if (*sheet) {
    options.format = ExportFormat::Sheet;
    options.output = sheetPath;
  } else if (*thumbnail) {
    options.format = ExportFormat::Thumbnail;
    options.output = thumbnailPath;
  } else {
    parsed.message = "one of --gif, --png, --sheet or --thumbnail is needed (try --help)";
    return parsed;
  }
  if (options.output.empty()) {
    parsed.message = "the output file name is empty";
    return parsed;
  }
  const std::string_view option = *gif         ? "--gif"
                                  : *png       ? "--png"
                                  : *thumbnail ? "--thumbnail"
                                               : "--sheet";
  if (Result<void> named = checkSuffix(options.output, options.format, option); !named) {
    parsed.message = std::move(named).problem().text;
    return parsed;
  }
  if (!panels.empty()) {
    const Result<PanelRange> range = parsePanelRange(panels);
    if (!range) {
      parsed.message = range.problem().text;
      return parsed;
    }
    options.firstPanel = range->first;
    options.lastPanel = range->last;
  }
  options.aspect = aspect ? AspectMode::Classic : AspectMode::Square;
  parsed.outcome = ParseOutcome::Run;
  return parsed;
}

}  // namespace celwheel
