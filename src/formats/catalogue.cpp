#include "formats/catalogue.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

namespace celwheel {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kEndOfFile = 26;
constexpr char kBlank = ' ';
constexpr char kComma = ',';
constexpr char kQuote = '"';

// Reads one item after another, as the classic sequential file input does.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}

  // The text of the next number item; nullopt at the end of the file.
  std::optional<std::string> numberItem() {
    while (!atEnd() && (peek() == kBlank || peek() == kCr || peek() == kLf)) ++pos_;
    if (atEnd()) return std::nullopt;
    std::string item;
    while (!atEnd() && peek() != kBlank && peek() != kComma && peek() != kCr) item += text_[pos_++];
    // Blanks after the number belong to its ending: " 3 " CR LF is one item.
    while (!atEnd() && peek() == kBlank) ++pos_;
    if (!atEnd() && (peek() == kComma || peek() == kCr)) endItem();
    return item;
  }

  // The next string item; nullopt at the end of the file.
  std::optional<std::string> stringItem() {
    while (!atEnd() && (peek() == kBlank || peek() == kLf)) ++pos_;
    if (atEnd()) return std::nullopt;
    std::string item;
    if (peek() == kQuote) {
      ++pos_;
      while (!atEnd() && peek() != kQuote && peek() != kCr) takeDroppingLf(item);
      if (!atEnd() && peek() == kQuote) ++pos_;
      while (!atEnd() && peek() != kComma && peek() != kCr) ++pos_;
    } else {
      while (!atEnd() && peek() != kComma && peek() != kCr) takeDroppingLf(item);
      while (!item.empty() && item.back() == kBlank) item.pop_back();
    }
    if (!atEnd()) endItem();
    return item;
  }

 private:
  [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
  [[nodiscard]] char peek() const { return text_[pos_]; }
  void takeDroppingLf(std::string& item) {
    if (peek() != kLf) item += peek();
    ++pos_;
  }
  // Consumes the comma or carriage return that ends an item, and a line feed right after a CR.
  void endItem() {
    const char delimiter = text_[pos_++];
    if (delimiter == kCr && !atEnd() && peek() == kLf) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

enum class CountKind { Whole, NotWhole };

struct Count {
  CountKind kind = CountKind::NotWhole;
  bool negative = false;
  std::uint64_t magnitude = 0;  // saturates: any count beyond the file's names is damage anyway
};

// A sign, digits, and a fraction that must be all zeros to be whole ("2.0" is 2).
Count parseCount(std::string_view item) {
  Count count;
  std::size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) count.negative = item[i++] == '-';
  std::size_t digits = 0;
  for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i, ++digits) {
    const auto digit = static_cast<std::uint64_t>(item[i] - '0');
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    count.magnitude = count.magnitude > (kMax - digit) / 10 ? kMax : count.magnitude * 10 + digit;
  }
  bool fractionZero = true;
  if (i < item.size() && item[i] == '.') {
    for (++i; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i, ++digits) {
      if (item[i] != '0') fractionZero = false;
    }
  }
  if (digits > 0 && i == item.size() && fractionZero) count.kind = CountKind::Whole;
  return count;
}

bool needsQuotes(const std::string& name) {
  return name.find(kComma) != std::string::npos ||
         (!name.empty() && (name.front() == kBlank || name.back() == kBlank));
}

}  // namespace

CatalogueReading readCatalogue(std::span<const std::uint8_t> bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(kEndOfFile));
  std::string text(bytes.begin(), end);
  // A file without a single carriage return was written with bare line feeds: its lines are items.
  if (text.find(kCr) == std::string::npos) std::replace(text.begin(), text.end(), kLf, kCr);

  ItemReader reader(text);
  CatalogueReading reading;
  const std::optional<std::string> countItem = reader.numberItem();
  // A file holding nothing but blanks lists nothing, so there is nothing to lose by rewriting it.
  if (!countItem) return reading;
  const Count count = parseCount(*countItem);
  if (count.kind != CountKind::Whole) {
    reading.condition = CatalogueCondition::Damaged;
    return reading;
  }
  if (count.negative) return reading;
  for (std::uint64_t i = 0; i < count.magnitude; ++i) {
    std::optional<std::string> name = reader.stringItem();
    if (!name) {
      reading.condition = CatalogueCondition::Damaged;
      reading.names.clear();
      return reading;
    }
    reading.names.push_back(std::move(*name));
  }
  return reading;
}

std::vector<std::uint8_t> writeCatalogue(const std::vector<std::string>& names) {
  std::string text = " " + std::to_string(names.size()) + " \r\n";
  for (const std::string& name : names) {
    text += needsQuotes(name) ? kQuote + name + kQuote : name;
    text += "\r\n";
  }
  return {text.begin(), text.end()};
}

}  // namespace celwheel
