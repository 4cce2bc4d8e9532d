#pragma once
// The commands that a first argument can name, and the one nearest a misspelt name; what a user
// meant by a file named without its suffix.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace celwheel {

inline constexpr std::array<std::string_view, 2> kCommandNames = {"export", "import"};

// How many letters must be inserted, deleted, changed or swapped with a neighbour to turn one word
// into the other.
int editDistance(std::string_view a, std::string_view b);

// The command whose name is nearest `word`.
std::string_view nearestCommand(std::string_view word);

// "ball.cwl" for "ball": `path` names nothing, and with the animation suffix a regular file.
std::optional<std::string> animationFileMeant(const std::string& path);

}  // namespace celwheel
