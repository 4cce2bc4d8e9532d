/*
 * Turns the arguments of the export command into one checked ExportOptions, or into a problem that
 * says what is refused. CLI11 fills local variables and fields of options by reference, so their
 * values mean something only once parseCommandLine has returned. After that the output is matched
 * to its row of kExportOutputs, the file names are checked by suffix, and panel ranges and frame
 * times are turned from text into numbers. checkCombination comes last, since it judges the
 * finished options together.
 */
#include "export/export_options.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <string_view>

#include "cli/colour_options.h"
#include "cli/number_options.h"
#include "encoding/ascii_case.h"
#include "layout/fixed_tables.h"

namespace celwheel {

namespace {

// Takes decimal digits alone, so a sign, a space or an empty text gives nullopt, while leading
// zeros pass: "007" is 7. Both bounds are allowed values.
std::optional<int> wholeNumberIn(std::string_view text, int low, int high) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A run of digits too long for an int comes back as an error here, before the range is looked
  // at.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// "A-B" or a single panel "A".
Result<ReelPart> parsePanelRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  // Without a dash, substr(0, npos) is the whole text, so "5" gives 5 to 5. Only the first dash
  // splits: "1-2-3" leaves "2-3" as its second half, which the digits-only test refuses, as it
  // does the empty half of "3-".
  const auto a = wholeNumberIn(text.substr(0, dash), 1, kPanelCount);
  const auto b =
      dash == std::string_view::npos ? a : wholeNumberIn(text.substr(dash + 1), 1, kPanelCount);
  if (!a || !b) return Problem{Cause::Refused, "panels are numbered 1 to 14, as A-B or A"};
  if (*a > *b) return Problem{Cause::Refused, "the last panel comes before the first"};
  return ReelPart{"", *a, *b};
}

// "100,100,300": milliseconds, one a frame.
Result<std::vector<int>> parseFrameTimes(std::string_view text) {
  std::vector<int> times;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // At the last item comma is npos, and substr cuts the huge length down to the end of the text.
    // A doubled or trailing comma gives an empty item, which is refused below.
    const std::string_view item = text.substr(start, comma - start);
    const auto ms = wholeNumberIn(item, kMinFrameMs, kMaxFrameMs);
    if (!ms) {
      std::string problem = "--frame-ms: " + std::string(item);
      // The whole list is quoted only when the item is a part of it, so a single time is not named
      // twice.
      if (item.size() != text.size()) problem += " in " + std::string(text);
      problem += " is not a whole number from 20 to 655350 in decimal digits";
      // A second try with 0 to 19 tells a delay that is too short from text that is no number or
      // is too large: "10" gets the browser hint, "abc" and "700000" get the reminder of the form.
      if (wholeNumberIn(item, 0, kMinFrameMs - 1)) {
        problem += " (browsers show shorter delays as 100 ms)";
      } else {
        problem += " (milliseconds, one a frame, as in 100,100,300)";
      }
      return Problem{Cause::Refused, std::move(problem)};
    }
    // Tested before the push, so 1400 times pass and the 1401st is refused.
    if (times.size() == kMaxExportFrames) {
      return Problem{Cause::Refused, "--frame-ms gives more times than an export has frames"};
    }
    times.push_back(*ms);
    if (comma == std::string_view::npos) return times;
    start = comma + 1;
  }
}

// Suffixes that name a kind of file; an output ending in one of them must be of that kind, so that
// no GIF lands under a PNG's name, nor any picture over an animation or its layout. Other names
// are kept as given.
constexpr std::array<std::string_view, 8> kKnownSuffixes = {".gif", ".png",  ".jpg", ".jpeg",
                                                            ".bmp", ".webp", ".cwl", ".json"};

// Whether `output` may hold what `option` writes.
Result<void> checkSuffix(const std::string& output, std::string_view option,
                         std::string_view wanted, std::string_view writes) {
  // Suffixes are compared in lower case, but the suggested name is cut from output itself and
  // keeps its letters: with --png, "Walk.GIF" is refused and "Walk.png" proposed.
  const std::string lower = lowerAscii(output);
  for (const std::string_view suffix : kKnownSuffixes) {
    if (suffix == wanted || !lower.ends_with(suffix)) continue;
    std::string problem = output;
    problem += " ends in ";
    problem += suffix;
    problem += ", but ";
    problem += option;
    problem += " writes ";
    problem += writes;
    problem += ": name it ";
    problem += output.substr(0, output.size() - suffix.size());
    problem += wanted;
    return Problem{Cause::Refused, std::move(problem)};
  }
  return {};
}

// What CLI11 cannot check: which options go with the output chosen.
Result<void> checkCombination(const ExportOptions& options, const ExportOutput& kind,
                              bool panelsGiven, bool timesGiven, bool loopGiven) {
  const std::string_view option = kind.option;
  const bool screen = !kind.panels;
  if (screen && options.parts.size() > 1) {
    return Problem{Cause::Refused, std::string(option) +
                                       " writes one screen: name one animation file (a reel of "
                                       "several needs --gif, --webp, --apng or --sheet)"};
  }
  if (screen && panelsGiven) {
    return Problem{Cause::Refused, std::string(option) + " writes the whole screen, not panels"};
  }
  // --json needs --sheet, so a jsonOutput that is not empty already means a sheet. Frame times
  // thus pass for outputs that play and for a sheet with a layout, but not for a sheet alone.
  if (timesGiven && !kind.animated && options.jsonOutput.empty()) {
    return Problem{Cause::Refused,
                   "--frame-ms and --hold-last need --gif, --webp, --apng or --sheet with --json"};
  }
  if (loopGiven && !kind.animated) {
    return Problem{Cause::Refused, "--loop needs --gif, --webp or --apng"};
  }
  // The range of --loop is shared by the animated outputs and ends at 65536, one more than a WebP
  // may have, so that single value is left to refuse here.
  if (options.format == ExportFormat::Webp && options.loopPlays > kMaxWebpLoopPlays) {
    return Problem{Cause::Refused, "a WebP plays at most 65535 times; --loop 0 loops forever"};
  }
  // Zero is the default and lies below the range of --fit, so a value above 0 means that the
  // option was given.
  if (options.fitSide > 0 && options.format != ExportFormat::Png &&
      options.format != ExportFormat::Sheet) {
    return Problem{Cause::Refused, "--fit needs --png or --sheet"};
  }
  if (options.fitSide > 0 && !options.jsonOutput.empty()) {
    return Problem{Cause::Refused, "--fit would move the frames away from what --json says"};
  }
  if (options.fitSide > 0 && options.transparency == Transparency::ColourZero) {
    return Problem{Cause::Refused, "--fit writes a true-colour PNG, which has no --transparent"};
  }
  int frames = 0;
  // A part without a range still spans 1 to 14 here, because its drawn panels are found only once
  // the file is read. So 100 such files count as 1400 frames and pass, while 101 count as 1414 and
  // are refused.
  for (const ReelPart& part : options.parts) frames += part.lastPanel - part.firstPanel + 1;
  if (frames > kMaxExportFrames) {
    return Problem{Cause::Refused, "the reel has " + std::to_string(frames) +
                                       " frames; one export takes at most " +
                                       std::to_string(kMaxExportFrames)};
  }
  if (!options.jsonOutput.empty() && options.jsonOutput == options.output) {
    return Problem{Cause::Refused, "--json needs a file of its own, not " + options.output};
  }
  return {};
}

std::string optionOf(ExportSetting setting) {
  return std::string(exportSetting(setting).option);
}

CLI::Validator rangeOf(ExportSetting setting) {
  const ExportSettingRow& row = exportSetting(setting);
  return decimalNumberIn(row.low, row.high);
}

}  // namespace

Result<ReelPart> parseReelPart(const std::string& text, const ReelPart& panels) {
  // The last colon decides, so a path with an earlier one still works: "C:/walk.cwl:3-5" is the
  // file "C:/walk.cwl" with panels 3 to 5. In "C:/walk.cwl" alone, more than digits and dashes
  // follows the colon, and the name stays whole.
  const std::size_t colon = text.rfind(':');
  const std::string_view after =
      colon == std::string::npos ? std::string_view() : std::string_view(text).substr(colon + 1);
  // A colon that panels do not follow is part of the file's name.
  const bool rangeLike =
      colon != std::string::npos && after.find_first_not_of("0123456789-") == std::string::npos;
  if (!rangeLike) return ReelPart{text, panels.firstPanel, panels.lastPanel, panels.panelsChosen};
  // Nothing after the colon counts as range-like too, so "walk.cwl:" is refused here instead of
  // being taken as a file's name.
  Result<ReelPart> range = parsePanelRange(after);
  if (!range) return std::move(range).problem().after(text + ": ");
  range->file = text.substr(0, colon);
  range->panelsChosen = true;
  if (range->file.empty()) return Problem{Cause::Refused, text + ": the file's name is missing"};
  return range;
}

Result<CommandLine<ExportOptions>> parseExportOptions(int argc, const char* const* argv) {
  ExportOptions options;

  CLI::App app{
      "Export saved animations as an animated GIF, WebP or PNG, a PNG of the screen or a "
      "sprite sheet",
      "celwheel export"};
  std::vector<std::string> inputs;
  app.add_option("NAME.cwl", inputs,
                 "The animation's screen image file; several, each as NAME.cwl:A-B with its own "
                 "panels, join into one reel in the order given")
      ->required()
      ->type_name("");
  std::array<std::string, kExportOutputs.size()> outputPaths;
  std::array<CLI::Option*, kExportOutputs.size()> outputOptions{};
  // The index ties three arrays together: a row of kExportOutputs, the path typed for it and its
  // CLI11 option. The search for the chosen output after parsing relies on this.
  for (std::size_t i = 0; i < kExportOutputs.size(); ++i) {
    const ExportOutput& output = kExportOutputs[i];
    outputOptions[i] =
        app.add_option(std::string(output.option), outputPaths[i], std::string(output.help))
            ->type_name("OUT" + std::string(output.suffix));
    // In CLI11 an exclusion works in both directions, so naming the earlier outputs is enough to
    // make every pair clash.
    for (std::size_t j = 0; j < i; ++j) outputOptions[i]->excludes(outputOptions[j]);
  }
  // 4 and 5 are the places of the --sheet and --thumbnail rows in kExportOutputs. If the rows
  // move, these must follow, or the needs and excludes below attach to the wrong output.
  CLI::Option* const sheet = outputOptions[4];
  CLI::Option* const thumbnail = outputOptions[5];
  app.add_option(optionOf(ExportSetting::Size), options.thumbnailSide,
                 "The thumbnail's side (default 128)")
      ->type_name("N")
      ->needs(thumbnail)
      ->transform(rangeOf(ExportSetting::Size));

  std::string panels;
  auto* panelsOption =
      app.add_option(optionOf(ExportSetting::Panels), panels,
                     "Panels to export, in order, of each file not named with its own (default: "
                     "the first to the last with anything drawn)")
          ->type_name("A-B")
          ->check([](const std::string& text) {
            // CLI11's checks give an empty string for a value they accept.
            const Result<ReelPart> range = parsePanelRange(text);
            // Only the message is kept from this check; the range itself is parsed again once the
            // command line has been read.
            return range ? std::string() : range.problem().text;
          });
  std::string frameTimes;
  auto* timesOption =
      app.add_option(optionOf(ExportSetting::FrameMs), frameTimes,
                     "How long each frame shows, one time a frame, the last repeated for the "
                     "rest (default 100)")
          ->type_name("MS[,MS...]")
          // Checked as a list once parsed; the help shows what each time may be.
          ->check(CLI::Validator([](const std::string&) { return std::string(); },
                                 "each INT in [" + std::to_string(kMinFrameMs) + " - " +
                                     std::to_string(kMaxFrameMs) + "]"));
  // holdLastMs is an optional that stays empty unless the option is given, which keeps "not set"
  // apart from a time.
  auto* holdOption = app.add_option(optionOf(ExportSetting::HoldLast), options.holdLastMs,
                                    "How long the last frame shows")
                         ->type_name("MS")
                         ->transform(rangeOf(ExportSetting::HoldLast));
  auto* loopOption =
      app.add_option(optionOf(ExportSetting::Loop), options.loopPlays,
                     "Play the animation N times in all, then stop on the last frame; 0 (the "
                     "default) loops forever")
          ->type_name("N")
          ->transform(rangeOf(ExportSetting::Loop));
  addColourOptions(app, options.palette, options.background);
  bool transparent = false;
  app.add_flag(optionOf(ExportSetting::Transparent), transparent, "Make colour 0 transparent");
  app.add_option(optionOf(ExportSetting::Scale), options.scale,
                 "Draw each pixel N times larger (default 1)")
      ->type_name("N")
      ->excludes(thumbnail)
      ->transform(rangeOf(ExportSetting::Scale));
  bool aspect = false;
  app.add_flag(optionOf(ExportSetting::Aspect), aspect,
               "Draw each pixel as a 5x6 block (times the scale), as the classic display showed it")
      ->excludes(thumbnail);
  app.add_option(optionOf(ExportSetting::Columns), options.columns,
                 "Frames in each row of the sheet (default: all in one row)")
      ->type_name("N")
      ->needs(sheet)
      ->transform(rangeOf(ExportSetting::Columns));
  app.add_option(optionOf(ExportSetting::Padding), options.padding,
                 "Pixels between the sheet's frames (default 0)")
      ->type_name("N")
      ->needs(sheet)
      ->transform(rangeOf(ExportSetting::Padding));
  app.add_option(optionOf(ExportSetting::Json), options.jsonOutput,
                 "Also write the sheet's layout as JSON in the hash form game engines read")
      ->type_name("OUT.json")
      ->needs(sheet);

  // --fit has no row in kExportSettings, so its name and range are written here.
  app.add_option("--fit", options.fitSide,
                 "Resize the PNG to the largest size with its aspect that fits in N x N, each "
                 "pixel the average of what it covers (for thumbnails)")
      ->type_name("N")
      ->transform(decimalNumberIn(1, kMaxFitSide));

  // There are three outcomes: a problem, a request for help that is handed back in place of
  // options, or an empty optional, with which the checks below go on.
  Result<std::optional<HelpAsked>> asked = parseCommandLine(app, argc, argv);
  if (!asked) return std::move(asked).problem();
  if (*asked) return CommandLine<ExportOptions>(**asked);

  // A picture's name among the animation files is an output whose option was left out.
  std::vector<std::string> pictures;
  // Starts at 1 because the first name is taken as the animation, whatever its suffix. For
  // "walk.cwl out.gif" without an output option, out.gif is reported as unexpected.
  for (std::size_t i = 1; i < inputs.size(); ++i) {
    const std::string lower = lowerAscii(inputs[i]);
    for (const std::string_view suffix : kKnownSuffixes) {
      if (suffix != ".cwl" && lower.ends_with(suffix)) pictures.push_back(inputs[i]);
    }
  }
  if (!pictures.empty()) {
    return Problem{Cause::Refused, describeUnexpected(app, pictures) + " (try --help)"};
  }
  const ExportOutput* kind = nullptr;
  for (std::size_t i = 0; i < kExportOutputs.size(); ++i) {
    // Asks whether the option was given, not whether its path has text, so an empty name gets its
    // own message below. The outputs exclude each other, so at most one matches.
    if (*outputOptions[i]) {
      kind = &kExportOutputs[i];
      options.output = outputPaths[i];
    }
  }
  if (kind == nullptr) {
    return Problem{
        Cause::Refused,
        "one of --gif, --webp, --apng, --png, --sheet or --thumbnail is needed (try --help)"};
  }
  options.format = kind->format;
  if (options.output.empty()) {
    return Problem{Cause::Refused, "the output file name is empty"};
  }
  if (Result<void> named = checkSuffix(options.output, kind->option, kind->suffix, kind->writes);
      !named) {
    return std::move(named).problem();
  }
  if (!options.jsonOutput.empty()) {
    if (Result<void> named = checkSuffix(options.jsonOutput, "--json", ".json", "JSON"); !named) {
      return std::move(named).problem();
    }
  }
  // Begins as panels 1 to 14, not chosen. --panels replaces that for the files without a range of
  // their own; parseReelPart ignores it for the others.
  ReelPart defaultPanels;
  if (!panels.empty()) {
    Result<ReelPart> range = parsePanelRange(panels);
    if (!range) {
      return std::move(range).problem();
    }
    defaultPanels = *range;
    defaultPanels.panelsChosen = true;
  }
  bool partsName = false;
  for (const std::string& input : inputs) {
    Result<ReelPart> part = parseReelPart(input, defaultPanels);
    if (!part) {
      return std::move(part).problem();
    }
    // The file differs from the typed input exactly when a range was cut off its end. One such
    // input is enough to count as panels given, which a whole-screen output refuses just as it
    // does --panels.
    partsName = partsName || part->file != input;
    options.parts.push_back(std::move(*part));
  }
  // Without --frame-ms the default list, a single time of 100 ms, stays in place.
  if (*timesOption) {
    Result<std::vector<int>> times = parseFrameTimes(frameTimes);
    if (!times) {
      return std::move(times).problem();
    }
    options.frameMs = std::move(*times);
  }
  options.transparency = transparent ? Transparency::ColourZero : Transparency::None;
  options.aspect = aspect ? AspectMode::Classic : AspectMode::Square;
  // Has to follow the assignments above, since it reads the parts, format and transparency from
  // options. Which options were typed is passed separately, because a typed default cannot be told
  // from an untouched field: --loop 0 with --png is refused although loopPlays is 0 either way.
  if (Result<void> fits =
          checkCombination(options, *kind, *panelsOption || partsName, *timesOption || *holdOption,
                           static_cast<bool>(*loopOption));
      !fits) {
    return std::move(fits).problem();
  }
  return CommandLine<ExportOptions>(std::move(options));
}

}  // namespace celwheel
