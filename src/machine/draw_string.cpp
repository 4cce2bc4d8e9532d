#include "machine/draw_string.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "machine/coordinates.h"

namespace celwheel {
namespace {

// Reads a draw string item by item. Anything it cannot read as a command is skipped, so a
// malformed string draws what it can and never fails.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The next command letter in upper case, or nothing at the end of the string.
  std::optional<char> nextCommand() {
    while (pos_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[pos_++]);
      if (std::isalpha(c) != 0) return static_cast<char>(std::toupper(c));
    }
    return std::nullopt;
  }

  // A decimal number with an optional sign; large values saturate at the coordinate limit.
  std::optional<int> number() {
    skipBlanks();
    std::size_t at = pos_;
    bool negative = false;
    if (at < text_.size() && (text_[at] == '-' || text_[at] == '+')) negative = text_[at++] == '-';
    if (at >= text_.size() || std::isdigit(static_cast<unsigned char>(text_[at])) == 0)
      return std::nullopt;
    long long value = 0;
    for (; at < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at])) != 0; ++at)
      value = std::min<long long>(value * 10 + (text_[at] - '0'), kCoordinateLimit);
    pos_ = at;
    return negative ? -static_cast<int>(value) : static_cast<int>(value);
  }

  // The second number of a pair, after its comma.
  std::optional<int> secondNumber() {
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    return number();
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

struct Direction {
  char letter;
  int dx;
  int dy;
};

constexpr Direction kDirections[] = {{'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
                                     {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1}};

std::optional<Direction> directionOf(char letter) {
  for (const Direction& d : kDirections)
    if (d.letter == letter) return d;
  return std::nullopt;
}

enum class MoveKind { Draw, Blind };

void moveTo(Graphics& graphics, Point target, MoveKind kind) {
  if (kind == MoveKind::Blind)
    graphics.setCurrentPoint(target);
  else
    graphics.line(graphics.currentPoint(), target, graphics.currentColour());
}

}  // namespace

void drawString(Graphics& graphics, std::string_view commands) {
  Reader reader(commands);
  MoveKind nextMove = MoveKind::Draw;
  while (const std::optional<char> command = reader.nextCommand()) {
    if (const std::optional<Direction> d = directionOf(*command)) {
      const long long n = reader.number().value_or(1);
      const Point from = graphics.currentPoint();
      moveTo(graphics, {clampCoordinate(from.x + d->dx * n), clampCoordinate(from.y + d->dy * n)},
             nextMove);
      nextMove = MoveKind::Draw;
    } else if (*command == 'M') {
      const std::optional<int> x = reader.number();
      const std::optional<int> y = reader.secondNumber();
      if (x && y) moveTo(graphics, {*x, *y}, nextMove);
      nextMove = MoveKind::Draw;
    } else if (*command == 'B') {
      nextMove = MoveKind::Blind;
    } else if (*command == 'C') {
      if (const std::optional<int> colour = reader.number()) graphics.setCurrentColour(*colour);
    } else if (*command == 'P') {
      const std::optional<int> paint = reader.number();
      const std::optional<int> boundary = reader.secondNumber();
      if (paint && boundary) graphics.paint(graphics.currentPoint(), *paint, *boundary);
    }
  }
}

}  // namespace celwheel
