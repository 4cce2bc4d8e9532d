// The page's export and import, a module of its own that the page fetches the first time a
// picture goes out or comes in, so that its first load carries neither giflib, libpng nor zlib.
// The page writes the input into this module's file system, runs a command, and reads the output.
#include <emscripten.h>

#include <string>
#include <vector>

#include "export/export_command.h"
#include "import/import_command.h"

namespace {

// The page's Download as GIF, PNG or sheet and its pictures opened as animations, through the same
// export and import as `celwheel export IN.cwl --FORMAT OUT` and `celwheel import --FORMAT IN
// OUT.cwl` with their other options left as they are (the page has no command line to parse).
int runPageCommand(const std::vector<std::string>& words) {
  if (words.size() != 4) return 2;
  const std::string& format = words[1];
  if (words[0] == "export") {
    celwheel::ExportOptions options;
    options.parts = {celwheel::ReelPart{words[2]}};
    options.output = words[3];
    if (format == "gif")
      options.format = celwheel::ExportFormat::Gif;
    else if (format == "png")
      options.format = celwheel::ExportFormat::Png;
    else if (format == "sheet")
      options.format = celwheel::ExportFormat::Sheet;
    else
      return 2;
    return celwheel::runExport(options);
  }
  if (words[0] == "import") {
    celwheel::ImportOptions options;
    options.inputs = {words[2]};
    options.output = words[3];
    if (format == "gif")
      options.source = celwheel::ImportSource::Gif;
    else if (format == "sheet")
      options.source = celwheel::ImportSource::Sheet;
    else
      return 2;
    return celwheel::runImport(options);
  }
  return 2;
}

}  // namespace

// A command's words, each ended by a NUL, `size` bytes in all: its exit status. What it says goes
// to the module's standard output and error.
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
  return runPageCommand(split);
}
