#pragma once
// The catalogue as found in the current directory: its names, the name of the file it came from
// (rewrites keep that name), and whether it may be rewritten at all.
#include <string>
#include <vector>

#include "files/disk_files.h"
#include "formats/catalogue.h"

namespace celwheel {

enum class CatalogueState {
  Listed,      // sound, or missing (then it lists nothing and the first save creates it)
  Damaged,     // never rewritten: that could drop names the user still has
  Unreadable,  // never rewritten, for the same reason
};

struct CatalogueFile {
  CatalogueState state = CatalogueState::Listed;
  std::string fileName = kCatalogueFileName;
  NameList names;
};

CatalogueFile openCatalogue(DiskFiles& files);

enum class Listing {
  Listed,      // the name is in the catalogue now (it may have been there before)
  Damaged,     // the catalogue was left as it is
  Unreadable,  // the same
  DiskFull,    // the rewrite failed for want of room; the old catalogue stands
  Unwritable,  // the rewrite failed otherwise; the old catalogue stands
};

// What a save does to the catalogue: a new name is appended and the catalogue rewritten whole
// under the name it was found with; a name already listed leaves the file untouched.
Listing listName(DiskFiles& files, const std::string& name);

}  // namespace celwheel
