// Any bytes as a catalogue: reading never fails hard, and what a sound catalogue yields is written
// back so that it reads the same names again.
#include <cstdlib>

#include "formats/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace celwheel;
  const Result<NameList> first = readCatalogue({data, size});
  if (!first) {
    if (first.problem().cause != Cause::Damaged) std::abort();
    return 0;
  }
  const Result<NameList> second = readCatalogue(writeCatalogue(*first));
  if (!second || *second != *first) std::abort();
  return 0;
}
