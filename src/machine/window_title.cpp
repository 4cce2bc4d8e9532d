/*
 * Builds the title from front to back; an empty name or pen takes its separator away with it.
 */
#include "machine/window_title.h"

namespace celwheel {

std::string windowTitle(std::string_view name, bool changed, std::string_view pen) {
  std::string title = changed ? "*" : "";
  if (!name.empty()) title += std::string(name) + " - ";
  title += "THE CELWHEEL II";
  if (!pen.empty()) title += " - " + std::string(pen);
  return title;
}

}  // namespace celwheel
