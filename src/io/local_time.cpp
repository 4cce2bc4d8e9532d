/*
 * Converts through localtime_r, which fills the caller's own struct, not shared storage.
 */
#include "io/local_time.h"

namespace celwheel {

std::tm localTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

}  // namespace celwheel
