#pragma once
// What the disk commands tell the user when a file stands in the way: two lines of at most 23
// characters each, shown in the refusal box (border colour 2) of the empty catalogue.
#include <string_view>

#include "layout/dialog_geometry.h"

namespace celwheel {

inline constexpr std::size_t kDiskMessageColumns = kRefusalColumns;

// Not constexpr: reached while a message is made, it fails the build.
inline void lineWiderThanTheBox() {}

struct DiskMessage {
  // A line too long for the box fails the build rather than spilling over the border.
  consteval DiskMessage(std::string_view firstLine, std::string_view secondLine)
      : first(firstLine), second(secondLine) {
    if (first.size() > kDiskMessageColumns || second.size() > kDiskMessageColumns)
      lineWiderThanTheBox();
  }
  std::string_view first;
  std::string_view second;
  friend bool operator==(const DiskMessage&, const DiskMessage&) = default;
};

inline constexpr DiskMessage kNothingToLoad{"There Are No Animations", "To Load"};

// Saving, nothing written.
inline constexpr DiskMessage kSaveDiskFull{"The Disk Is Full", "Animation Not Saved"};
inline constexpr DiskMessage kSaveCannotWrite{"Cannot Write The File", "Animation Not Saved"};
// Saving, the picture written but the catalogue left as it was.
inline constexpr DiskMessage kCatalogueDamagedOnSave{"Catalogue Is Damaged",
                                                     "Saved, List Not Updated"};
inline constexpr DiskMessage kCatalogueUnreadableOnSave{"Cannot Read Catalogue",
                                                        "Saved, List Not Updated"};
inline constexpr DiskMessage kCatalogueDiskFull{"The Disk Is Full", "Saved, List Not Updated"};
inline constexpr DiskMessage kCatalogueCannotWrite{"Cannot Write Catalogue",
                                                   "Saved, List Not Updated"};

// Loading, the screen left as it was.
inline constexpr DiskMessage kCatalogueDamagedOnLoad{"Catalogue Is Damaged", "Nothing Loaded"};
inline constexpr DiskMessage kCatalogueUnreadableOnLoad{"Cannot Read Catalogue", "Nothing Loaded"};
inline constexpr DiskMessage kNameNotPlain{"Bad Name In Catalogue", "Nothing Loaded"};
inline constexpr DiskMessage kAnimationMissing{"Animation Not Found", "Nothing Loaded"};
inline constexpr DiskMessage kAnimationUnreadable{"Cannot Read The File", "Nothing Loaded"};
inline constexpr DiskMessage kAnimationDamaged{"Animation File Damaged", "Nothing Loaded"};

}  // namespace celwheel
