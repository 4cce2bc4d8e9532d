#pragma once
// The fixed tables, filled once at start-up from constant data and read-only afterwards.
// Indices start at 1, as everywhere in the editor.
#include <array>
#include <string_view>

#include "machine/geometry.h"

namespace celwheel {

inline constexpr int kSlotCount = 24;
inline constexpr int kPanelCount = 14;
inline constexpr int kIconStringCount = 21;

struct Step {
  int dx = 0;
  int dy = 0;
};

class FixedTables {
 public:
  // Fills the tables in their order: title lines, icon strings, slot points, panel points,
  // direction steps, disk mode names.
  static FixedTables load();

  [[nodiscard]] std::string_view titleLine(int i) const { return titleLines_.at(idx(i)); }
  [[nodiscard]] std::string_view iconString(int i) const { return iconStrings_.at(idx(i)); }
  [[nodiscard]] Point slot(int i) const { return slots_.at(idx(i)); }
  [[nodiscard]] Point panel(int i) const { return panels_.at(idx(i)); }
  [[nodiscard]] Step direction(int i) const { return directions_.at(idx(i)); }
  [[nodiscard]] std::string_view diskModeName(int i) const { return diskModeNames_.at(idx(i)); }

 private:
  static std::size_t idx(int i) { return static_cast<std::size_t>(i - 1); }

  std::array<std::string_view, 3> titleLines_;
  std::array<std::string_view, kIconStringCount> iconStrings_;
  std::array<Point, kSlotCount> slots_;
  std::array<Point, kPanelCount> panels_;
  std::array<Step, 9> directions_;
  std::array<std::string_view, 2> diskModeNames_;
};

}  // namespace celwheel
