#include "files/catalogue_file.h"

#include "formats/catalogue.h"

namespace celwheel {

CatalogueFile openCatalogue(DiskFiles& files) {
  CatalogueFile catalogue;
  const auto found = files.find(kCatalogueFileName);
  if (!found) return catalogue;
  catalogue.fileName = *found;
  FileContents contents = files.read(catalogue.fileName, kCatalogueSizeLimit, PastLimit::Refuse);
  if (contents.fault == FileFault::Missing) return catalogue;
  if (contents.fault == FileFault::TooLarge) {
    catalogue.state = CatalogueState::Damaged;
    return catalogue;
  }
  if (contents.fault != FileFault::None) {
    catalogue.state = CatalogueState::Unreadable;
    return catalogue;
  }
  CatalogueReading reading = readCatalogue(contents.bytes);
  if (reading.condition == CatalogueCondition::Damaged) {
    catalogue.state = CatalogueState::Damaged;
    return catalogue;
  }
  catalogue.names = std::move(reading.names);
  return catalogue;
}

Listing listName(DiskFiles& files, const std::string& name) {
  CatalogueFile catalogue = openCatalogue(files);
  if (catalogue.state == CatalogueState::Damaged) return Listing::Damaged;
  if (catalogue.state == CatalogueState::Unreadable) return Listing::Unreadable;
  if (catalogue.names.contains(name)) return Listing::Listed;
  catalogue.names.push_back(name);
  switch (files.write(catalogue.fileName, writeCatalogue(catalogue.names))) {
    case FileFault::None:
      return Listing::Listed;
    case FileFault::DiskFull:
      return Listing::DiskFull;
    default:
      return Listing::Unwritable;
  }
}

}  // namespace celwheel
