/*
 * Resizes an indexed picture by area averaging, in whole numbers until the final rounding.
 * fittedSize picks the new size, sharesAlong works out once per axis which old pixels each new one
 * covers, and fitPicture multiplies a row weight by a column weight to weigh each old pixel's
 * colour.
 */
#include "export/fit_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace celwheel {

namespace {

// How much of each old pixel along one axis a new pixel covers, in units where an old pixel is
// `newLength` long and a new one `oldLength`, so that every overlap is a whole number.
struct Share {
  int from = 0;
  int weight = 0;
};

// The weights of one new pixel add up to oldLength. From 3 old pixels to 2 new ones, new pixel 0
// spans 0 to 3 while old pixels are 2 long, so it takes weight 2 of old pixel 0 and weight 1 of
// old pixel 1.
std::vector<std::vector<Share>> sharesAlong(int oldLength, int newLength) {
  std::vector<std::vector<Share>> shares(static_cast<std::size_t>(newLength));
  for (int n = 0; n < newLength; ++n) {
    const std::int64_t start = std::int64_t{n} * oldLength;
    const std::int64_t end = start + oldLength;
    for (auto o = static_cast<int>(start / newLength); std::int64_t{o} * newLength < end; ++o) {
      const std::int64_t overlap = std::min(end, std::int64_t{o + 1} * newLength) -
                                   std::max(start, std::int64_t{o} * newLength);
      if (overlap > 0)
        shares[static_cast<std::size_t>(n)].push_back({o, static_cast<int>(overlap)});
    }
  }
  return shares;
}

}  // namespace

PictureSize fittedSize(PictureSize picture, int side) {
  // Rounds half up by doubling both sides of the division: 100x35 into side 10 gives (700 + 100) /
  // 200 = 4 for an exact 3.5. A very thin picture still gets 1 pixel.
  const auto scaled = [side](int length, int longest) {
    return std::max(1, static_cast<int>((std::int64_t{length} * side * 2 + longest) /
                                        (std::int64_t{longest} * 2)));
  };
  if (picture.width >= picture.height) {
    return {side, scaled(picture.height, picture.width)};
  }
  return {scaled(picture.width, picture.height), side};
}

RgbImage fitPicture(const IndexedImage& picture, int side) {
  const PictureSize size = fittedSize({picture.width, picture.height}, side);
  const auto columns = sharesAlong(picture.width, size.width);
  const auto rows = sharesAlong(picture.height, size.height);
  // Row weights add up to the height and column weights to the width, so this one divisor serves
  // every new pixel.
  const std::int64_t area = std::int64_t{picture.width} * picture.height;
  RgbImage out{size.width, size.height, {}};
  out.pixels.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (const auto& row : rows) {
    for (const auto& column : columns) {
      std::array<std::int64_t, 3> sum{};
      for (const Share& r : row) {
        for (const Share& c : column) {
          const std::size_t at =
              static_cast<std::size_t>(r.from) * static_cast<std::size_t>(picture.width) +
              static_cast<std::size_t>(c.from);
          const Rgb colour = picture.palette.at(picture.indices[at]);
          const std::int64_t weight = std::int64_t{r.weight} * c.weight;
          sum[0] += weight * ((colour >> 16) & 0xFF);
          sum[1] += weight * ((colour >> 8) & 0xFF);
          sum[2] += weight * (colour & 0xFF);
        }
      }
      Rgb mixed = 0;
      for (const std::int64_t channel : sum) {
        // Rounds the average half up; red goes in first and so ends in the highest byte.
        mixed = (mixed << 8) | static_cast<Rgb>((channel * 2 + area) / (2 * area));
      }
      out.pixels.push_back(mixed);
    }
  }
  return out;
}

}  // namespace celwheel
