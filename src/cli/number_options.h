#pragma once
// Whole-number options written in decimal digits only. CLI11 alone reads "0x1" as hexadecimal and
// "010" as octal, so a typo would pass as some other number.
#include <CLI/CLI.hpp>
#include <cstdint>

namespace celwheel {

// Refuses anything but decimal digits or a number outside low..high, and hands the option the
// number without leading zeros, so that it is read in decimal.
CLI::Validator decimalNumberIn(std::int64_t low, std::int64_t high);

}  // namespace celwheel
