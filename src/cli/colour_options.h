#pragma once
// The --palette and --background options, which mean the same wherever pictures leave or enter
// the editor: the four colours of graphicsColours(background, palette).
#include <CLI/CLI.hpp>

namespace celwheel {

void addColourOptions(CLI::App& app, int& palette, int& background);

}  // namespace celwheel
