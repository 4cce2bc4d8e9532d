/*
 * Reads the catalogue and adds names to it, narrowing read problems to Damaged or Unreadable.
 * listName builds on openCatalogue, so a catalogue that cannot be read is never written over.
 */
#include "files/catalogue_file.h"

#include <utility>

namespace celwheel {

Result<CatalogueFile> openCatalogue(DiskFiles& files) {
  CatalogueFile catalogue;
  const auto found = files.find(kCatalogueFileName);
  if (!found) return catalogue;
  catalogue.fileName = *found;
  Result<std::vector<std::uint8_t>> bytes =
      files.read(catalogue.fileName, kCatalogueSizeLimit, PastLimit::Refuse);
  if (!bytes) {
    switch (bytes.problem().cause) {
      // The file can vanish between find and read; that counts as no catalogue.
      case Cause::Missing:
        return catalogue;
      case Cause::TooLarge:
        return Problem{Cause::Damaged, "larger than any catalogue"};
      default:
        return Problem{Cause::Unreadable, bytes.problem().text};
    }
  }
  Result<NameList> names = readCatalogue(*bytes);
  if (!names) return std::move(names).problem();
  catalogue.names = std::move(*names);
  return catalogue;
}

Result<void> listName(DiskFiles& files, const std::string& name) {
  // Taken before the reading and kept until after the write, so a name another holder adds cannot
  // be lost in between.
  const Result<std::unique_ptr<DiskFiles::Hold>> hold = files.holdCatalogue();
  if (!hold) return hold.problem();
  Result<CatalogueFile> catalogue = openCatalogue(files);
  if (!catalogue) return std::move(catalogue).problem();
  if (catalogue->names.contains(name)) return {};
  catalogue->names.push_back(name);
  return files.write(catalogue->fileName, writeCatalogue(catalogue->names));
}

}  // namespace celwheel
