/*
 * Converts through localtime_s, whose arguments here run result first, then time.
 */
#include "io/local_time.h"

namespace celwheel {

std::tm localTime(std::time_t moment) {
  std::tm local{};
  localtime_s(&local, &moment);
  return local;
}

}  // namespace celwheel
