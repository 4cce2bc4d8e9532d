#pragma once
// The options of `celwheel import`, parsed and checked with CLI11 before anything is read or
// written.
#include <optional>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "machine/geometry.h"

namespace celwheel {

enum class ImportSource { Sheet, Gif, Frames };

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
  int palette = 1;
  int background = 0;
  bool exact = false;
  std::string name;      // empty: the catalogue is left alone
  bool replace = false;  // an existing OUT is refused unless this is given
};

// argv[0] is the subcommand's name ("import").
Result<CommandLine<ImportOptions>> parseImportOptions(int argc, const char* const* argv);

}  // namespace celwheel
