// The page's export and import, a module of its own that the page fetches the first time a
// picture goes out or comes in, so that its first load carries neither giflib, libpng, libwebp nor
// zlib. The page writes the input into this module's file system, runs a command, and reads the
// output; its export and import dialogs are made from the tables of choices this module gives.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "export/export_command.h"
#include "export/export_options.h"
#include "export/reel.h"
#include "import/import_command.h"
#include "import/import_options.h"
#include "import/sheet_json.h"
#include "layout/screen_layout.h"

namespace {

using Json = nlohmann::ordered_json;

// What the export dialog offers: every output with what it takes, every setting with its range,
// and the defaults the command line gives when a setting is left out.
std::string exportChoices() {
  Json outputs = Json::array();
  for (const celwheel::ExportOutput& output : celwheel::kExportOutputs) {
    outputs.push_back({{"option", output.option},
                       {"name", output.name},
                       {"ending", output.ending},
                       {"type", output.mediaType},
                       {"help", output.help},
                       {"animated", output.animated},
                       {"panels", output.panels},
                       {"sheet", output.format == celwheel::ExportFormat::Sheet},
                       {"thumbnail", output.format == celwheel::ExportFormat::Thumbnail},
                       {"webp", output.format == celwheel::ExportFormat::Webp}});
  }
  Json settings = Json::object();
  for (const celwheel::ExportSettingRow& row : celwheel::kExportSettings) {
    settings[std::string(row.option)] = {
        {"label", row.label}, {"low", row.low}, {"high", row.high}};
  }
  const celwheel::ExportOptions defaults;
  return Json{{"outputs", outputs},
              {"settings", settings},
              {"defaults",
               {{"frameMs", defaults.frameMs.front()},
                {"scale", defaults.scale},
                {"loop", defaults.loopPlays},
                {"size", defaults.thumbnailSide},
                {"webpLoopHigh", celwheel::kMaxWebpLoopPlays}}}}
      .dump();
}

// What the import dialog offers: each setting with its range, the palettes' colours and the
// defaults the command line gives; and the most of a sheet's layout that the import reads.
std::string importChoices() {
  Json settings = Json::object();
  for (const celwheel::ImportSettingRow& row : celwheel::kImportSettings) {
    settings[std::string(row.option)] = {
        {"label", row.label}, {"low", row.low}, {"high", row.high}};
  }
  Json palettes = Json::array();
  for (const std::string_view colours : celwheel::kPaletteColours) palettes.push_back(colours);
  const celwheel::ImportOptions defaults;
  return Json{{"settings", settings},
              {"palettes", palettes},
              {"defaults", {{"palette", defaults.palette}, {"background", defaults.background}}},
              {"layoutBytes", celwheel::kMaxLayoutBytes}}
      .dump();
}

// `text` copied into `out` when it holds `size` bytes: its length.
int copyOut(const std::string& text, char* out, int size) {
  const auto length = static_cast<int>(text.size());
  if (length <= size) std::memcpy(out, text.data(), text.size());
  return length;
}

}  // namespace

// A command's words, each ended by a NUL, `size` bytes in all, as `celwheel` takes them after its
// name ("export IN.cwl --gif OUT.gif --scale 4", "import --gif IN.gif OUT.cwl"): its exit status.
// The same parsing and checks as the command line; what it says goes to the module's standard
// output and error.
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_picture_command(const char* words, int size) {
  std::vector<std::string> split;
  std::string word;
  for (int i = 0; i < size; ++i) {
    if (words[i] == '\0') {
      split.push_back(word);
      word.clear();
    } else {
      word += words[i];
    }
  }
  if (split.empty()) return 2;
  std::vector<char*> argv;
  for (std::string& each : split) argv.push_back(each.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(split.size());
  if (split.front() == "export") return celwheel::runExportCommand(argc, argv.data());
  if (split.front() == "import") return celwheel::runImportCommand(argc, argv.data());
  return 2;
}

// The export dialog's choices as JSON, copied into `out` when it holds `size` bytes: its length.
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_export_choices(char* out, int size) {
  return copyOut(exportChoices(), out, size);
}

// The import dialog's choices as JSON, copied into `out` when it holds `size` bytes: its length.
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_import_choices(char* out, int size) {
  return copyOut(importChoices(), out, size);
}

// The first and the last panel with anything drawn in the animation file `path`, into `out`, as
// `celwheel export` takes them when no panels are named: 1, or 0 when every panel is empty, or -1
// when the file cannot be read as an animation.
extern "C" EMSCRIPTEN_KEEPALIVE int celwheel_drawn_panels(const char* path, int* out) {
  celwheel::CurrentDirectoryFiles files;
  const celwheel::Result<std::vector<celwheel::GraphicsMemory>> screens =
      celwheel::readReelScreens(files, {celwheel::ReelPart{path}});
  if (!screens) return -1;
  const std::optional<celwheel::PanelSpan> drawn =
      celwheel::drawnPanels(screens->front(), celwheel::FixedTables::load());
  if (!drawn) return 0;
  out[0] = drawn->first;
  out[1] = drawn->last;
  return 1;
}
