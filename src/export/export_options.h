#pragma once
// The options of `celwheel export`, parsed and checked with CLI11 before anything is read or
// written.
#include <optional>
#include <string>

#include "cli/command_options.h"

namespace celwheel {

enum class ExportFormat { Gif, Png, Sheet, Thumbnail };
enum class AspectMode { Square, Classic };  // Classic draws each pixel as a 5 x 6 block

inline constexpr int kMaxExportScale = 8;
inline constexpr int kMinFrameMs = 20;       // browsers show shorter GIF delays as 100 ms
inline constexpr int kMaxFrameMs = 655350;   // the largest GIF delay, 65535 hundredths
inline constexpr int kMaxLoopPlays = 65536;  // a loop count of 65535 plays 65536 times
inline constexpr int kMaxFitSide = 4096;
inline constexpr int kDefaultThumbnailSide = 128;

struct ExportOptions {
  std::string input;
  ExportFormat format = ExportFormat::Png;
  std::string output;
  // Without --panels, the first to the last panel with anything drawn, found once the file is read.
  bool panelsChosen = false;
  int firstPanel = 1;
  int lastPanel = 14;
  int frameMs = 100;
  int loopPlays = 0;  // how many times the GIF plays in all; 0 plays it forever
  int palette = 1;
  int background = 0;
  int scale = 1;
  AspectMode aspect = AspectMode::Square;
  int fitSide = 0;  // above 0: the PNG is resized to fit in fitSide x fitSide
  int thumbnailSide = kDefaultThumbnailSide;
};

using ParsedExportOptions = ParsedOptions<ExportOptions>;

// argv[0] is the subcommand's name ("export").
ParsedExportOptions parseExportOptions(int argc, const char* const* argv);

}  // namespace celwheel
