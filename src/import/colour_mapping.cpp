/*
 * Turns a source pixel into a colour number, by exact match first and then by distance in CIELAB.
 * The free functions hold no state; ColourMapper calls them once for each new colour, keeps the
 * answer, refusals included, and builds its description from the colours that were given a number.
 * Transparent pixels skip all of this and leave just a flag.
 */
#include "import/colour_mapping.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace celwheel {

namespace {

struct Lab {
  double l = 0;
  double a = 0;
  double b = 0;
};

double linearChannel(Rgb colour, int shift) {
  const double c = static_cast<double>((colour >> shift) & 0xFF) / 255.0;
  // Undoes the sRGB transfer curve, because the matrix in labOf needs linear light; near black the
  // curve is a straight line.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB to CIELAB under the D65 white point.
Lab labOf(Rgb colour) {
  const double r = linearChannel(colour, 16);
  const double g = linearChannel(colour, 8);
  const double b = linearChannel(colour, 0);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    // Both branches give 6/29 at t = 216/24389, so there is no jump where they meet.
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
  };
  const double fx = f(x);
  const double fy = f(y);
  const double fz = f(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double distanceSquared(Lab p, Lab q) {
  return (p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b);
}

std::optional<int> exactNumber(Rgb colour, const std::array<Rgb, 4>& screen) {
  for (int i = 0; i < 4; ++i) {
    if (screen[static_cast<std::size_t>(i)] == colour) return i;
  }
  return std::nullopt;
}

}  // namespace

int nearestScreenColour(Rgb colour, const std::array<Rgb, 4>& screen) {
  if (const auto exact = exactNumber(colour, screen)) return *exact;
  const Lab lab = labOf(colour);
  int best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 4; ++i) {
    const double d = distanceSquared(lab, labOf(screen[static_cast<std::size_t>(i)]));
    // Strictly less, so of two equally near colours the lower number stays.
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::optional<int> screenColourOf(Argb pixel, const std::array<Rgb, 4>& screen, bool exactOnly) {
  if (isTransparent(pixel)) return 0;
  if (exactOnly) return exactNumber(rgbOf(pixel), screen);
  return nearestScreenColour(rgbOf(pixel), screen);
}

std::string colourName(Rgb colour) {
  // A hash sign, six digits and the closing zero; the mask below keeps the digits to six.
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
}

std::optional<int> ColourMapper::map(Argb pixel) {
  if (isTransparent(pixel)) {
    metTransparent_ = true;
    return 0;
  }
  const Rgb colour = rgbOf(pixel);
  if (const auto it = known_.find(colour); it != known_.end()) return it->second;
  const std::optional<int> number = screenColourOf(pixel, screen_, exactOnly_);
  // Refused colours are kept as well, so the search runs once a colour; the key has no alpha,
  // since transparent pixels left above.
  known_.emplace(colour, number);
  if (number) met_.push_back({colour, *number});
  return number;
}

std::string ColourMapper::describe() const {
  // A photograph can hold thousands of colours; the line names the first few and counts the rest.
  constexpr std::size_t kShown = 12;
  std::string line;
  auto add = [&line](const std::string& item) {
    if (!line.empty()) line += ", ";
    line += item;
  };
  for (std::size_t i = 0; i < met_.size() && i < kShown; ++i) {
    const Met& m = met_[i];
    // met_ holds no exactness flag; comparing with the screen colour again tells the two arrows
    // apart.
    const bool exact = screen_[static_cast<std::size_t>(m.number)] == m.colour;
    add(colourName(m.colour) + (exact ? " -> " : " ~> ") + std::to_string(m.number));
  }
  if (met_.size() > kShown) add("and " + std::to_string(met_.size() - kShown) + " more");
  if (metTransparent_) add("transparent -> 0");
  return line;
}

}  // namespace celwheel
