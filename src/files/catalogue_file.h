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

}  // namespace celwheel
