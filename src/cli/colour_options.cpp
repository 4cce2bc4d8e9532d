/*
 * Ties two options to the caller's integers, with decimalNumberIn checking the text before CLI11
 * converts it.
 */
#include "cli/colour_options.h"

#include "cli/number_options.h"

namespace celwheel {

void addColourOptions(CLI::App& app, int& palette, int& background) {
  // CLI11 holds a reference to palette until parsing, so the variable must live that long; without
  // the option it keeps the caller's value.
  app.add_option("--palette", palette,
                 "Colours 1-3: 0 " + std::string(kPaletteColours[0]) + "; 1 " +
                     std::string(kPaletteColours[1]) + " (default " +
                     std::to_string(kDefaultPalette) + ")")
      ->type_name("0|1")
      ->transform(decimalNumberIn(0, kLastPalette));
  app.add_option("--background", background,
                 "Standard colour shown for colour 0 (default 0, black)")
      ->type_name("0.." + std::to_string(kLastBackground))
      ->transform(decimalNumberIn(0, kLastBackground));
}

}  // namespace celwheel
