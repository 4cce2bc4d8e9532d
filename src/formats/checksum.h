#pragma once
// CRC-32 (the polynomial of zip and PNG), to tell a record written whole from a damaged one.
#include <cstdint>
#include <span>

namespace celwheel {

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace celwheel
