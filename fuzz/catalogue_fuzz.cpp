// Any bytes as a catalogue: reading never fails hard, and what a sound catalogue yields is written
// back so that it reads the same names again.
#include <cstdlib>

#include "formats/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celwheel;
  const CatalogueReading first = readCatalogue({data, size});
  if (first.condition == CatalogueCondition::Damaged) {
    if (!first.names.empty()) std::abort();
    return 0;
  }
  const CatalogueReading second = readCatalogue(writeCatalogue(first.names));
  if (second.condition != CatalogueCondition::Sound || second.names != first.names) std::abort();
  return 0;
}
