/*
 * Builds a CLI11 validator that both checks an option's text and rewrites it.
 */
#include "cli/number_options.h"

#include <charconv>
#include <string>

namespace celwheel {

CLI::Validator decimalNumberIn(std::int64_t low, std::int64_t high) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        // from_chars accepts a minus sign, so without this test "-0" would pass where low is 0.
        const bool digits =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number too big for 64 bits leaves value at 0, which may be in range, so error is
        // tested too.
        if (!digits || error != std::errc() || end != text.data() + text.size() || value < low ||
            value > high) {
          return text + " is not a whole number from " + range + " in decimal digits";
        }
        text = std::to_string(value);
        return {};
      },
      "INT in [" + std::to_string(low) + " - " + std::to_string(high) + "]");
}

}  // namespace celwheel
