#include "formats/catalogue.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "encoding/leb128.h"

namespace celwheel {

namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kEndOfFile = 26;
constexpr char kBlank = ' ';
constexpr char kComma = ',';
constexpr char kQuote = '"';

// Reads one item after another, as the classic sequential file input does. In a file without a
// single carriage return (written with bare line feeds) each line feed ends a line instead.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text)
      : text_(text), lfEndsLines_(text.find(kCr) == std::string_view::npos) {}

  // The text of the next number item; nullopt at the end of the file.
  std::optional<std::string_view> numberItem() {
    while (!atEnd() && (peek() == kBlank || peek() == kCr || peek() == kLf)) ++pos_;
    if (atEnd()) return std::nullopt;
    const std::size_t start = pos_;
    while (!atEnd() && peek() != kBlank && peek() != kComma && peek() != kCr) ++pos_;
    const std::string_view item = text_.substr(start, pos_ - start);
    // Blanks after the number belong to its ending: " 3 " CR LF is one item.
    while (!atEnd() && peek() == kBlank) ++pos_;
    if (!atEnd() && (peek() == kComma || peek() == kCr)) endItem();
    return item;
  }

  // The next string item, into `item`; false at the end of the file.
  bool stringItem(std::string& item) {
    item.clear();
    while (!atEnd() && (peek() == kBlank || peek() == kLf)) ++pos_;
    if (atEnd()) return false;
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
    return true;
  }

 private:
  [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
  [[nodiscard]] char peek() const {
    const char c = text_[pos_];
    return lfEndsLines_ && c == kLf ? kCr : c;
  }
  void takeDroppingLf(std::string& item) {
    if (peek() != kLf) item += peek();
    ++pos_;
  }
  // Consumes the comma or carriage return that ends an item, and a line feed right after a CR.
  void endItem() {
    const char delimiter = peek();
    ++pos_;
    if (delimiter == kCr && !atEnd() && peek() == kLf) ++pos_;
  }

  std::string_view text_;
  bool lfEndsLines_;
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

bool needsQuotes(std::string_view name) {
  return name.find(kComma) != std::string_view::npos ||
         (!name.empty() && (name.front() == kBlank || name.back() == kBlank));
}

}  // namespace

NameList::NameList(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) push_back(name);
}

std::pair<std::string_view, std::size_t> NameList::nameAt(std::size_t at) const {
  const auto length = static_cast<std::size_t>(readLeb128(text_, at));
  return {std::string_view(text_).substr(at, length), at + length};
}

std::string_view NameList::operator[](std::size_t index) const {
  std::size_t at = marks_[index / kNamesPerMark];
  for (std::size_t i = 0; i < index % kNamesPerMark; ++i) at = nameAt(at).second;
  return nameAt(at).first;
}

bool NameList::contains(std::string_view name) const {
  return std::find(begin(), end(), name) != end();
}

void NameList::push_back(std::string_view name) {
  if (size_ % kNamesPerMark == 0) marks_.push_back(text_.size());
  appendLeb128(text_, name.size());
  text_.append(name);
  ++size_;
}

void NameList::clear() {
  text_.clear();
  marks_.clear();
  size_ = 0;
}

Result<NameList> readCatalogue(std::span<const std::uint8_t> bytes) {
  const Problem damaged{Cause::Damaged, "damaged"};
  if (bytes.size() > kCatalogueSizeLimit) return damaged;
  const auto end = std::find(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(kEndOfFile));
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<std::size_t>(end - bytes.begin()));

  NameList names;
  ItemReader reader(text);
  const std::optional<std::string_view> countItem = reader.numberItem();
  // A file holding nothing but blanks lists nothing, so there is nothing to lose by rewriting it.
  if (!countItem) return names;
  const Count count = parseCount(*countItem);
  if (count.kind != CountKind::Whole) return damaged;
  if (count.negative) return names;
  // Each name takes at least one byte of the file, and its length no more than its delimiters did.
  names.reserve(text.size());
  std::string name;
  for (std::uint64_t i = 0; i < count.magnitude; ++i) {
    if (!reader.stringItem(name)) return damaged;
    names.push_back(name);
  }
  return names;
}

std::vector<std::uint8_t> writeCatalogue(const NameList& names) {
  std::vector<std::uint8_t> file;
  // Two quotes and a line end at most a name; its length took at least one byte of the list.
  file.reserve(16 + names.textBytes() + 3 * names.size());
  const auto append = [&file](std::string_view text) {
    file.insert(file.end(), text.begin(), text.end());
  };
  append(" " + std::to_string(names.size()) + " \r\n");
  for (const std::string_view name : names) {
    const bool quoted = needsQuotes(name);
    if (quoted) file.push_back(kQuote);
    append(name);
    if (quoted) file.push_back(kQuote);
    append("\r\n");
  }
  return file;
}

}  // namespace celwheel
