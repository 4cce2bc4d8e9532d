#include "cli/colour_options.h"

#include "cli/number_options.h"

namespace celwheel {

void addColourOptions(CLI::App& app, int& palette, int& background) {
  app.add_option("--palette", palette,
                 "Colours 1-3: 0 green, red, brown; 1 cyan, magenta, light grey (default 1)")
      ->type_name("0|1")
      ->transform(decimalNumberIn(0, 1));
  app.add_option("--background", background,
                 "Standard colour shown for colour 0 (default 0, black)")
      ->type_name("0..15")
      ->transform(decimalNumberIn(0, 15));
}

}  // namespace celwheel
