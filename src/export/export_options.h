#pragma once
// The options of `celwheel export`, parsed and checked with CLI11 before anything is read or
// written.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_options.h"
#include "layout/fixed_tables.h"
#include "result/result.h"

namespace celwheel {

enum class ExportFormat { Gif, Webp, Apng, Png, Sheet, Thumbnail };
enum class AspectMode { Square, Classic };  // Classic draws each pixel as a 5 x 6 block
enum class Transparency { None, ColourZero };

inline constexpr int kMaxExportScale = 8;
inline constexpr int kMinFrameMs = 20;       // browsers show shorter GIF delays as 100 ms
inline constexpr int kMaxFrameMs = 655350;   // the largest GIF delay, 65535 hundredths
inline constexpr int kMaxLoopPlays = 65536;  // a loop count of 65535 plays 65536 times
inline constexpr int kMaxWebpLoopPlays = 65535;
inline constexpr int kMaxFitSide = 4096;
inline constexpr int kDefaultThumbnailSide = 128;
inline constexpr int kMaxSheetPadding = 256;
// Frames of one export: ten times the panels of a screen, at any scale, stays within memory.
inline constexpr int kMaxExportFrames = 1400;

// What each output option writes: the one table the command line, its checks and the page's export
// dialog read.
struct ExportOutput {
  std::string_view option;  // the command line's option, "--gif"
  ExportFormat format;
  std::string_view suffix;     // the suffix its file must have
  std::string_view writes;     // "a GIF", in messages
  std::string_view name;       // "GIF", as the page's export dialog names it
  std::string_view ending;     // what the page's download puts after the animation's name
  std::string_view mediaType;  // the file's media type, for the page's download
  std::string_view help;
  bool animated;  // frames that play: frame times, hold last, loops
  bool panels;    // cuts the panels (a range, a reel) rather than showing the whole screen
};
inline constexpr std::array<ExportOutput, 6> kExportOutputs = {{
    {"--gif", ExportFormat::Gif, ".gif", "a GIF", "GIF", ".gif", "image/gif",
     "Animated GIF of the panel insides, one per frame", true, true},
    {"--webp", ExportFormat::Webp, ".webp", "a WebP", "animated WebP", ".webp", "image/webp",
     "Animated WebP of the panel insides, lossless", true, true},
    {"--apng", ExportFormat::Apng, ".png", "a PNG", "animated PNG", "-animated.png", "image/png",
     "Animated PNG of the panel insides (a viewer without animation shows the first)", true, true},
    {"--png", ExportFormat::Png, ".png", "a PNG", "PNG of the screen", ".png", "image/png",
     "PNG of the whole 320x200 screen", false, false},
    {"--sheet", ExportFormat::Sheet, ".png", "a PNG", "sprite sheet", "-sheet.png", "image/png",
     "PNG of the panel insides side by side, in rows of --columns", false, true},
    {"--thumbnail", ExportFormat::Thumbnail, ".png", "a PNG", "thumbnail", "-thumbnail.png",
     "image/png",
     "PNG of the first panel with a drawing (else the edit cell, else the screen), pixel-sharp "
     "in a square, as file managers show it",
     false, false},
}};

// The options beside the output, as the command line names them and the page's export dialog
// shows them: the one place their names and ranges are written.
enum class ExportSetting {
  Panels,
  FrameMs,
  HoldLast,
  Loop,
  Transparent,
  Scale,
  Aspect,
  Columns,
  Padding,
  Json,
  Size
};
struct ExportSettingRow {
  ExportSetting setting;
  std::string_view option;
  std::string_view label;  // the dialog's word for it, also put in place of the option in messages
  int low;                 // a number's range; both 0 for a flag or a name
  int high;
};
inline constexpr std::array<ExportSettingRow, 11> kExportSettings = {{
    {ExportSetting::Panels, "--panels", "Panels", 1, kPanelCount},
    {ExportSetting::FrameMs, "--frame-ms", "Frame times (ms)", kMinFrameMs, kMaxFrameMs},
    {ExportSetting::HoldLast, "--hold-last", "Hold the last frame (ms)", kMinFrameMs, kMaxFrameMs},
    {ExportSetting::Loop, "--loop", "Plays (0 loops forever)", 0, kMaxLoopPlays},
    {ExportSetting::Transparent, "--transparent", "Transparent background", 0, 0},
    {ExportSetting::Scale, "--scale", "Scale", 1, kMaxExportScale},
    {ExportSetting::Aspect, "--aspect", "Pixels as on the classic screen", 0, 0},
    {ExportSetting::Columns, "--columns", "Columns", 1, kMaxExportFrames},
    {ExportSetting::Padding, "--padding", "Padding", 0, kMaxSheetPadding},
    {ExportSetting::Json, "--json", "Layout as JSON", 0, 0},
    {ExportSetting::Size, "--size", "Size", 1, kMaxFitSide},
}};
static_assert(
    [] {
      for (std::size_t i = 0; i < kExportSettings.size(); ++i) {
        if (kExportSettings[i].setting != static_cast<ExportSetting>(i)) return false;
      }
      return true;
    }(),
    "kExportSettings has one row for each setting, in order");

constexpr const ExportSettingRow& exportSetting(ExportSetting setting) {
  return kExportSettings[static_cast<std::size_t>(setting)];
}

// One animation file of a reel and its panels; a reel of one is the plain export.
struct ReelPart {
  std::string file;
  int firstPanel = 1;
  int lastPanel = 14;
  // Without a range of its own or --panels, the first to the last panel with anything drawn,
  // found once the file is read.
  bool panelsChosen = false;
};

struct ExportOptions {
  std::vector<ReelPart> parts;  // at least one; only animated outputs and sheets take more
  ExportFormat format = ExportFormat::Png;
  std::string output;
  std::vector<int> frameMs = {100};  // one a frame, the last repeated for the rest
  std::optional<int> holdLastMs;     // the last frame's time, whatever the list says
  int loopPlays = 0;  // how many times the animation plays in all; 0 plays it forever
  int palette = 1;
  int background = 0;
  Transparency transparency = Transparency::None;
  int scale = 1;
  AspectMode aspect = AspectMode::Square;
  int fitSide = 0;  // above 0: the PNG is resized to fit in fitSide x fitSide
  int thumbnailSide = kDefaultThumbnailSide;
  int columns = 0;         // frames in a row of the sheet; 0: all of them in one row
  int padding = 0;         // pixels between a sheet's frames
  std::string jsonOutput;  // the sheet's layout, when not empty
};

// argv[0] is the subcommand's name ("export").
Result<CommandLine<ExportOptions>> parseExportOptions(int argc, const char* const* argv);

// "FILE:A-B", "FILE:A" or "FILE", the range then being `panels`; a problem names what is wrong.
Result<ReelPart> parseReelPart(const std::string& text, const ReelPart& panels);

}  // namespace celwheel
