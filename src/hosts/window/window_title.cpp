/*
 * Joins the change mark, the name with its dash, and the fixed program name.
 */
#include "hosts/window/window_title.h"

namespace celwheel {

std::string windowTitle(std::string_view name, bool changed) {
  std::string title = changed ? "*" : "";
  if (!name.empty()) title += std::string(name) + " - ";
  return title + "THE CELWHEEL II";
}

}  // namespace celwheel
