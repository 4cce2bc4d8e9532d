#pragma once
// The options of `celwheel export`, parsed and checked with CLI11 before anything is read or
// written.
#include <optional>
#include <string>
#include <vector>

#include "cli/command_options.h"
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
