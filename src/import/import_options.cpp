/*
 * Turns the arguments of `celwheel import` into an ImportOptions, a request for help or a refusal.
 * Checks attached to the options judge the form of one value while CLI11 parses; the code after
 * the parse judges what depends on several arguments, such as which source was chosen and how the
 * output is named. Sizes and points stay text during the parse and become numbers at the end, by
 * the same numberPair and the same ranges from kImportSettings that the checks used.
 */
#include "import/import_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <string_view>

#include "cli/colour_options.h"
#include "encoding/ascii_case.h"
#include "files/disk_files.h"

namespace celwheel {

namespace {

constexpr std::size_t kMaxNameLength = 8;  // what the editor's name entry takes

// Takes the whole text or nothing: from_chars stops at the first character that is not part of the
// number, so "59px" leaves `end` short of the text and is refused. Empty text, a leading space or
// plus sign and a number too large for int are refused too. A minus sign is read, then judged by
// `low`.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Two whole numbers joined by `separator`, as "X,Y" or "WxH".
std::optional<std::pair<int, int>> numberPair(std::string_view text, char separator, int low,
                                              int high) {
  // The split is at the first separator, so in "1,2,3" the second half is "2,3", which wholeNumber
  // refuses. Empty text has no separator and gives nullopt; the end of parseImportOptions relies
  // on that for options not given.
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const auto a = wholeNumber(text.substr(0, at), low, high);
  const auto b = wholeNumber(text.substr(at + 1), low, high);
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

// A name the editor itself could have typed, so a load finds its file under any platform.
bool isAnimationName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (const char c : name) {
    // A plain range test, unlike islower, does not depend on the locale. Capitals, digits and dots
    // are refused.
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

bool endsWithAnimationExtension(std::string_view name) {
  // A name that is nothing but the extension has no stem and is refused. The test also keeps the
  // subtraction below from wrapping on a shorter name.
  if (name.size() <= kAnimationExtension.size()) return false;
  return equalIgnoringAsciiCase(name.substr(name.size() - kAnimationExtension.size()),
                                kAnimationExtension);
}

std::string optionName(ImportSetting setting) {
  return std::string(importSetting(setting).option);
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// CLI11 keeps references to the local strings and to the fields of `options` and fills them during
// parseCommandLine, so these must stay in scope until then and hold nothing useful before it. The
// refusals after the parse run in order, and the first that applies is the one reported.
Result<CommandLine<ImportOptions>> parseImportOptions(int argc, const char* const* argv) {
  ImportOptions options;

  CLI::App app{"Import PNG or GIF frames into the panels of a new animation file",
               "celwheel import"};
  // Takes all the arguments that belong to no option; the last one is split off as the output
  // after the parse.
  std::vector<std::string> files;
  app.add_option("FILES", files,
                 "OUT.cwl, the screen image file to write; with --frames, the frame PNGs before it")
      ->type_name("");
  std::string sheetPath;
  std::string gifPath;
  auto* sheet = app.add_option(optionName(ImportSetting::Sheet), sheetPath,
                               "PNG of frames side by side, in rows")
                    ->type_name("FRAMES.png");
  auto* gif =
      app.add_option("--gif", gifPath, "Animated GIF, one panel per frame")->type_name("ANIM.gif");
  bool framesGiven = false;
  auto* frames = app.add_flag(optionName(ImportSetting::Frames), framesGiven,
                              "Each PNG named before OUT.cwl is one frame, in the order given");
  // An exclusion in CLI11 holds both ways, so these three calls cover each pair of the three
  // sources.
  sheet->excludes(gif)->excludes(frames);
  gif->excludes(frames);

  std::string cell;
  auto* cellOption =
      app.add_option(optionName(ImportSetting::Cell), cell,
                     "Size of one frame in the sheet (default: square, as tall as the sheet)")
          ->type_name("WxH")
          ->needs(sheet)
          ->check([](const std::string& text) -> std::string {
            // A CLI11 check returns an empty string to accept and a message to refuse. The row's
            // low of 1 refuses "0x59", which would otherwise reach addSheetFrames as a division by
            // zero.
            const ImportSettingRow& row = importSetting(ImportSetting::Cell);
            if (!numberPair(text, 'x', row.low, row.high)) {
              return "a size such as 59x59 is needed";
            }
            return {};
          });
  // A layout gives each frame its own rectangle, so a fixed cell size cannot be combined with it.
  app.add_option("--json", options.layout,
                 "The sheet's layout as sprite packers write it (frames by name with their "
                 "rectangles), read in the order it lists them")
      ->type_name("FRAMES.json")
      ->needs(sheet)
      ->excludes(cellOption);
  std::string at;
  app.add_option(optionName(ImportSetting::At), at,
                 "Put each frame's top-left at X,Y of the 59x59 panel inside (default: centred)")
      ->type_name("X,Y")
      ->check([](const std::string& text) -> std::string {
        // The range ends at the last pixel of the inside, so at least the frame's top-left pixel
        // lands in the panel.
        const ImportSettingRow& row = importSetting(ImportSetting::At);
        if (!numberPair(text, ',', row.low, row.high)) {
          return "X,Y with each of " + std::to_string(row.low) + " to " + std::to_string(row.high) +
                 " is needed";
        }
        return {};
      });
  std::string crop;
  auto* cropOption =
      app.add_option(optionName(ImportSetting::Crop), crop,
                     "Take the 59x59 part of each frame whose top-left is X,Y of the frame")
          ->type_name("X,Y")
          ->check([](const std::string& text) -> std::string {
            // Tests form and range alone: the size of the frames is not known until the pictures
            // are read.
            const ImportSettingRow& row = importSetting(ImportSetting::Crop);
            if (!numberPair(text, ',', row.low, row.high)) return "X,Y in pixels is needed";
            return {};
          });
  // Cropping and shrinking are rival ways to take a frame that is too large, hence the exclusion.
  app.add_flag(optionName(ImportSetting::Fit), options.fit,
               "Shrink each frame larger than the 59x59 inside to fit it, keeping its shape "
               "(each pixel the one at the middle of those it stands for)")
      ->excludes(cropOption);
  addColourOptions(app, options.palette, options.background);
  app.add_flag(optionName(ImportSetting::Exact), options.exact,
               "Refuse a colour that is not one of the four, rather than take the nearest");
  app.add_option("--name", options.name,
                 "Also list NAME in the catalogue of OUT's folder, as saving does (OUT must be "
                 "NAME.cwl)")
      ->type_name("NAME")
      ->check([](const std::string& text) -> std::string {
        if (!isAnimationName(text)) return "a name of 1 to 8 letters a to z is needed";
        return {};
      });

  app.add_flag("--replace", options.replace,
               "Replace OUT.cwl if it exists (without it, an existing animation is refused)");

  Result<std::optional<HelpAsked>> asked = parseCommandLine(app, argc, argv);
  if (!asked) return std::move(asked).problem();
  // Help is answered before the checks below, so `--help` alone is not refused for lacking an
  // output.
  if (*asked) return CommandLine<ImportOptions>(**asked);

  if (files.empty()) {
    return Problem{Cause::Refused, "OUT.cwl, the file to write, is needed (try --help)"};
  }
  // With --frames, "a.png b.png out.cwl" gives out.cwl as the output and leaves a.png and b.png as
  // the inputs, in that order.
  options.output = files.back();
  files.pop_back();
  if (framesGiven) {
    options.source = ImportSource::Frames;
    if (files.empty()) {
      return Problem{Cause::Refused, "--frames needs at least one PNG before OUT.cwl"};
    }
    options.inputs = files;
  } else if (!files.empty()) {
    return Problem{Cause::Refused,
                   "only OUT.cwl is named after the options unless --frames is given"};
  } else if (*sheet) {
    // An option tests true when it was given on the command line, whatever its value.
    options.source = ImportSource::Sheet;
    options.inputs = {sheetPath};
  } else if (*gif) {
    options.source = ImportSource::Gif;
    options.inputs = {gifPath};
  } else {
    return Problem{Cause::Refused, "one of --sheet, --gif or --frames is needed (try --help)"};
  }
  // A forgotten OUT.cwl would otherwise make the last picture named the output and overwrite it.
  if (!endsWithAnimationExtension(fileNameOf(options.output))) {
    return Problem{Cause::Refused,
                   "the output " + options.output + " is not named *.cwl (try --help)"};
  }
  // This comparison is exact where the extension test above ignores case: "walk.CWL" passes that
  // one but is refused with `--name walk`. Folders before the name do not matter.
  if (!options.name.empty() &&
      fileNameOf(options.output) != options.name + std::string(kAnimationExtension)) {
    return Problem{Cause::Refused, "--name " + options.name + " needs the output to be named " +
                                       options.name + ".cwl, so the editor finds it"};
  }
  const ImportSettingRow& cellRow = importSetting(ImportSetting::Cell);
  const ImportSettingRow& atRow = importSetting(ImportSetting::At);
  const ImportSettingRow& cropRow = importSetting(ImportSetting::Crop);
  // Text that was given has already passed its check, so nullopt here means the option was absent
  // and the optional stays empty, which selects the default. "32x48" becomes a width of 32 and a
  // height of 48.
  if (const auto size = numberPair(cell, 'x', cellRow.low, cellRow.high)) {
    options.cell = CellSize{size->first, size->second};
  }
  if (const auto point = numberPair(at, ',', atRow.low, atRow.high)) {
    options.at = Point{point->first, point->second};
  }
  if (const auto point = numberPair(crop, ',', cropRow.low, cropRow.high)) {
    options.crop = Point{point->first, point->second};
  }
  return CommandLine<ImportOptions>(std::move(options));
}

}  // namespace celwheel
