#pragma once
// The catalogue file "cwl-pics.dat": a count line (" n " with the sign in the first blank) and one
// name a line, CR LF line ends, no end-of-file character. Reading follows the classic platform's
// sequential item rules; both directions are pure code on bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace celwheel {

inline constexpr const char* kCatalogueFileName = "cwl-pics.dat";

enum class CatalogueCondition {
  Sound,    // names holds every name the count promised (none for a count of 0 or below)
  Damaged,  // the count is not a whole number or promises more names than the file holds
};

struct CatalogueReading {
  CatalogueCondition condition = CatalogueCondition::Sound;
  std::vector<std::string> names;
};

// Any length and any bytes are read without limit; a damaged file's names are not given.
CatalogueReading readCatalogue(std::span<const std::uint8_t> bytes);

// The count, then each name on a line of its own. A name is written bare unless it would not read
// back the same (a comma in it, or blanks at its start), which only a quoted name can hold.
std::vector<std::uint8_t> writeCatalogue(const std::vector<std::string>& names);

}  // namespace celwheel
