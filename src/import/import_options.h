#pragma once
// The options of `celwheel import`, parsed and checked with CLI11 before anything is read or
// written.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/colour_options.h"
#include "cli/command_options.h"
#include "layout/screen_layout.h"
#include "machine/geometry.h"

namespace celwheel {

enum class ImportSource { Sheet, Gif, Frames };

inline constexpr int kMaxCellSide = 8192;

// The options that say how pictures are taken, as the command line names them and the page's
// import dialog shows them: the one place their names and ranges are written.
enum class ImportSetting { Sheet, Frames, Cell, At, Crop, Fit, Palette, Background, Exact };
struct ImportSettingRow {
  ImportSetting setting;
  std::string_view option;
  std::string_view label;  // the dialog's word for it, also put in place of the option in messages
  int low;                 // a number's range (each of a pair's); both 0 for a flag or a file
  int high;
};
inline constexpr std::array<ImportSettingRow, 9> kImportSettings = {{
    {ImportSetting::Sheet, "--sheet", "frames side by side", 0, 0},
    {ImportSetting::Frames, "--frames", "one frame", 0, 0},
    {ImportSetting::Cell, "--cell", "Size of a frame in the picture", 1, kMaxCellSide},
    {ImportSetting::At, "--at", "put at X, Y of the panel", 0, kCellSize - 1},
    {ImportSetting::Crop, "--crop", "cut to the panel from X, Y", 0, kMaxCellSide - 1},
    {ImportSetting::Fit, "--fit", "shrunk to fit", 0, 0},
    {ImportSetting::Palette, "--palette", "Palette", 0, kLastPalette},
    {ImportSetting::Background, "--background", "Background colour (0 to 15)", 0, kLastBackground},
    {ImportSetting::Exact, "--exact", "Only the four colours exactly, not the nearest", 0, 0},
}};
static_assert(
    [] {
      for (std::size_t i = 0; i < kImportSettings.size(); ++i) {
        if (kImportSettings[i].setting != static_cast<ImportSetting>(i)) return false;
      }
      return true;
    }(),
    "kImportSettings has one row for each setting, in order");

constexpr const ImportSettingRow& importSetting(ImportSetting setting) {
  return kImportSettings[static_cast<std::size_t>(setting)];
}

struct CellSize {
  int width = 0;
  int height = 0;
};

struct ImportOptions {
  ImportSource source = ImportSource::Sheet;
  std::vector<std::string> inputs;  // the sheet, the GIF, or each frame's PNG in order
  std::string output;
  std::optional<CellSize> cell;  // sheets only; without it, square cells as tall as the sheet
  std::string layout;            // sheets only: the JSON that lists the frames, when not empty
  std::optional<Point> at;
  std::optional<Point> crop;
  bool fit = false;  // a frame larger than the inside is shrunk to fit it, keeping its shape
  int palette = kDefaultPalette;
  int background = kDefaultBackground;
  bool exact = false;
  std::string name;      // empty: the catalogue is left alone
  bool replace = false;  // an existing OUT is refused unless this is given
};

// argv[0] is the subcommand's name ("import").
Result<CommandLine<ImportOptions>> parseImportOptions(int argc, const char* const* argv);

}  // namespace celwheel
