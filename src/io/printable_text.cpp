/*
 * Copies text in one pass, keeping printable ASCII and well-formed UTF-8 sequences and escaping
 * the rest byte by byte. A helper measures the sequence at the current position, and a 0 from it
 * sends that byte to the escape branch.
 */
#include "io/printable_text.h"

#include <cstddef>
#include <cstdint>

namespace celwheel {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` that encodes a character
// other than a C1 control; 0 when there is none.
std::size_t printableSequence(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t lowest = 0;
  // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  const bool c1 = code <= 0x9F;
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // The lower bound refuses overlong forms: E0 80 AF decodes to 0x2F, below 0x800.
  if (code < lowest || c1 || surrogate || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::string printableText(std::string_view text) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto code = static_cast<std::uint8_t>(text[i]);
    // Doubled so that a literal \x41 in the text cannot be mistaken for an escaped byte.
    if (code == '\\') {
      shown += "\\\\";
      ++i;
    } else if (code >= 0x20 && code < 0x7F) {
      shown += text[i];
      ++i;
    } else if (const std::size_t length = code >= 0x80 ? printableSequence(text.substr(i)) : 0;
               length > 0) {
      shown.append(text.substr(i, length));
      i += length;
    } else {
      // Only one byte is consumed, so reading resumes at the next: C3 41 becomes \xc3A.
      shown += "\\x";
      shown += kHex[code >> 4];
      shown += kHex[code & 0xF];
      ++i;
    }
  }
  return shown;
}

}  // namespace celwheel
