#pragma once
// A change of the graphics memory as the runs of bytes that differ, never a whole screen: each run
// is its offset and its length (two bytes each, little-endian) followed by its bytes, the runs in
// rising order. Undo steps keep the exclusive or of before and after, which undoes and redoes with
// the same operation; the journal keeps the bytes after, which replay writes.
#include <cstdint>
#include <span>
#include <vector>

#include "machine/graphics_memory.h"

namespace celwheel {

using ChangeRuns = std::vector<std::uint8_t>;

enum class RunBytes { Xor, After };

inline constexpr std::size_t kRunHeaderBytes = 4;

// Appends to `runs` where `before` and `after` differ. Nothing when they are equal.
void encodeChanges(const ImageBytes& before, const ImageBytes& after, RunBytes what,
                   ChangeRuns& runs);
// The same where the images are known to be equal outside the ranges `within` (in rising order):
// the runs are those the whole comparison gives.
void encodeChanges(const ImageBytes& before, const ImageBytes& after, RunBytes what,
                   ChangeRuns& runs, std::span<const ByteRange> within);

// True when `runs` is a well-formed list of runs that lie inside the memory.
bool validChanges(std::span<const std::uint8_t> runs);

// Applies well-formed runs (check ones from outside with validChanges first): exclusive-ors them
// in, or writes them.
void applyChanges(std::span<const std::uint8_t> runs, RunBytes what, ImageBytes& image);

}  // namespace celwheel
