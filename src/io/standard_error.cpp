/*
 * Passes the length with the bytes, so the text needs no terminating null.
 */
#include "io/standard_error.h"

#include <cstdio>

namespace celwheel {

void writeStandardError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace celwheel
