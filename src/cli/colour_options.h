#pragma once
// The --palette and --background options, which mean the same wherever pictures leave or enter
// the editor: the four colours of graphicsColours(background, palette).
#include <CLI/CLI.hpp>
#include <array>
#include <string_view>

namespace celwheel {

inline constexpr int kLastPalette = 1;
inline constexpr int kLastBackground = 15;  // the standard colours are 0 to 15
// Colours 1 to 3 of each palette, as the help and the page's import dialog name them.
inline constexpr std::array<std::string_view, kLastPalette + 1> kPaletteColours = {
    "green, red, brown", "cyan, magenta, light grey"};
inline constexpr int kDefaultPalette = 1;
inline constexpr int kDefaultBackground = 0;

void addColourOptions(CLI::App& app, int& palette, int& background);

}  // namespace celwheel
