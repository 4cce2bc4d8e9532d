#pragma once
// The catalogue as found in the current directory: its names, the name of the file it came from
// (rewrites keep that name), and whether it may be rewritten at all.
#include <string>

#include "files/disk_files.h"
#include "formats/catalogue.h"
#include "result/result.h"

namespace celwheel {

struct CatalogueFile {
  std::string fileName = kCatalogueFileName;
  NameList names;
};

// A missing catalogue lists nothing (the first save creates it). One that is Damaged or Unreadable
// is a problem, and is never rewritten: that could drop names the user still has.
Result<CatalogueFile> openCatalogue(DiskFiles& files);

// What a save does to the catalogue, holding it against other programs' changes meanwhile: a new
// name is appended and the catalogue rewritten whole
// under the name it was found with; a name already listed leaves the file untouched. A problem is
// the catalogue's own (Damaged, Unreadable: left as it is) or the rewrite's (DiskFull, Unwritable:
// the old catalogue stands).
Result<void> listName(DiskFiles& files, const std::string& name);

}  // namespace celwheel
