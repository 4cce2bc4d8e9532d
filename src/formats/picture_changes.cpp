#include "formats/picture_changes.h"

#include <algorithm>
#include <cstring>

namespace celwheel {

namespace {

// Runs closer than a run header are joined: the bytes between cost no more than a new header.
constexpr std::size_t kJoinGap = kRunHeaderBytes;
constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

std::uint64_t wordAt(const ImageBytes& image, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, image.data() + at, kWordBytes);
  return word;
}

// The first offset from `at` up to `end` where the images differ, or `end`. Whole words are
// compared first, since most of the memory is unchanged.
std::size_t differenceUpTo(const ImageBytes& before, const ImageBytes& after, std::size_t at,
                           std::size_t end) {
  while (at % kWordBytes != 0 && at < end && before[at] == after[at]) ++at;
  while (at + kWordBytes <= end && wordAt(before, at) == wordAt(after, at)) at += kWordBytes;
  while (at < end && before[at] == after[at]) ++at;
  return at;
}

// The first offset from `at` inside `within` where the images differ, or kImageBytes.
std::size_t nextDifference(const ImageBytes& before, const ImageBytes& after, std::size_t at,
                           std::span<const ByteRange> within) {
  for (const ByteRange& range : within) {
    if (range.empty() || at >= range.end) continue;
    const std::size_t found = differenceUpTo(before, after, std::max(at, range.first), range.end);
    if (found < range.end) return found;
  }
  return kImageBytes;
}

void appendWord(ChangeRuns& runs, std::size_t value) {
  runs.push_back(static_cast<std::uint8_t>(value & 0xFF));
  runs.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::size_t wordFrom(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::size_t>(bytes[at]) | (static_cast<std::size_t>(bytes[at + 1]) << 8);
}

}  // namespace

void encodeChanges(const ImageBytes& before, const ImageBytes& after, RunBytes what,
                   ChangeRuns& runs) {
  const ByteRange whole{0, kImageBytes};
  encodeChanges(before, after, what, runs, std::span(&whole, 1));
}

void encodeChanges(const ImageBytes& before, const ImageBytes& after, RunBytes what,
                   ChangeRuns& runs, std::span<const ByteRange> within) {
  std::size_t at = nextDifference(before, after, 0, within);
  while (at < kImageBytes) {
    // The run goes on while the next difference is close enough to join.
    std::size_t end = at + 1;
    for (;;) {
      const std::size_t next = nextDifference(before, after, end, within);
      if (next >= kImageBytes || next - end > kJoinGap) {
        appendWord(runs, at);
        appendWord(runs, end - at);
        for (std::size_t i = at; i < end; ++i) {
          runs.push_back(what == RunBytes::Xor ? static_cast<std::uint8_t>(before[i] ^ after[i])
                                               : after[i]);
        }
        at = next;
        break;
      }
      end = next + 1;
    }
  }
}

bool validChanges(std::span<const std::uint8_t> runs) {
  std::size_t at = 0;
  std::size_t lowest = 0;  // runs rise and never overlap
  while (at < runs.size()) {
    if (runs.size() - at < kRunHeaderBytes) return false;
    const std::size_t offset = wordFrom(runs, at);
    const std::size_t length = wordFrom(runs, at + 2);
    at += kRunHeaderBytes;
    if (length == 0 || offset < lowest || offset + length > kImageBytes) return false;
    if (runs.size() - at < length) return false;
    at += length;
    lowest = offset + length;
  }
  return true;
}

void applyChanges(std::span<const std::uint8_t> runs, RunBytes what, ImageBytes& image) {
  std::size_t at = 0;
  while (at < runs.size()) {
    const std::size_t offset = wordFrom(runs, at);
    const std::size_t length = wordFrom(runs, at + 2);
    at += kRunHeaderBytes;
    for (std::size_t i = 0; i < length; ++i) {
      if (what == RunBytes::Xor) {
        image[offset + i] ^= runs[at + i];
      } else {
        image[offset + i] = runs[at + i];
      }
    }
    at += length;
  }
}

}  // namespace celwheel
