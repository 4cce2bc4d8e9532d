/*
 * Guesses what a mistyped word meant, by edit distance to the command names or by looking on disk
 * for the path with the animation suffix.
 */
#include "cli/command_names.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace celwheel {

int editDistance(std::string_view a, std::string_view b) {
  const std::size_t width = b.size() + 1;
  std::vector<int> d((a.size() + 1) * width);
  const auto at = [&](std::size_t i, std::size_t j) -> int& { return d[i * width + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i) at(i, 0) = static_cast<int>(i);
  for (std::size_t j = 0; j <= b.size(); ++j) at(0, j) = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int change = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + change});
      // Swapping two neighbours costs one edit instead of two changes, so "exprot" is 1 away from
      // "export".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
}

std::string_view nearestCommand(std::string_view word) {
  // There is no distance limit, so even an unrelated word gets a name; on a tie the earlier entry
  // of kCommandNames wins.
  return *std::min_element(kCommandNames.begin(), kCommandNames.end(),
                           [&](std::string_view x, std::string_view y) {
                             return editDistance(word, x) < editDistance(word, y);
                           });
}

std::optional<std::string> animationFileMeant(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // symlink_status looks at a link itself, so a link to nowhere counts as existing and gets no
  // suggestion.
  if (path.empty() || path.ends_with('/') || fs::exists(fs::symlink_status(path, ignored))) {
    return std::nullopt;
  }
  const std::string meant = path + ".cwl";
  if (!fs::is_regular_file(meant, ignored)) return std::nullopt;
  return meant;
}

}  // namespace celwheel
