#pragma once
// Unsigned numbers seven bits a byte, low bits first, the top bit of a byte saying that another
// follows (LEB128): small numbers take one byte, and any size fits.
#include <cstddef>
#include <cstdint>

namespace celwheel {

// Appends `value` to `bytes`, a container of bytes or chars.
template <typename Bytes>
void appendLeb128(Bytes& bytes, std::uint64_t value) {
  using Byte = typename Bytes::value_type;
  while (value >= 0x80) {
    bytes.push_back(static_cast<Byte>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  bytes.push_back(static_cast<Byte>(value));
}

// The number that starts at `at`, which is left just past it.
template <typename Bytes>
std::uint64_t readLeb128(const Bytes& bytes, std::size_t& at) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(bytes[at++]);
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

}  // namespace celwheel
