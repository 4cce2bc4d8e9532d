#pragma once
// The catalogue file "cwl-pics.dat": a count line (" n " with the sign in the first blank) and one
// name a line, CR LF line ends, no end-of-file character. Reading follows the classic platform's
// sequential item rules; both directions are pure code on bytes.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace celwheel {

inline constexpr const char* kCatalogueFileName = "cwl-pics.dat";

// Larger than any real catalogue (some six million names of eight letters): a bigger file is
// damaged without being read.
inline constexpr std::size_t kCatalogueSizeLimit = std::size_t{64} << 20;

// The names of a catalogue in one block of text, so that even a file of one-letter names costs
// only a few times its size.
class NameList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const NameList* list, std::size_t index) : list_(list), index_(index) {}
    std::string_view operator*() const { return (*list_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const NameList* list_ = nullptr;
    std::size_t index_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;

  NameList() = default;
  NameList(std::initializer_list<std::string_view> names);

  [[nodiscard]] std::size_t size() const { return ends_.size(); }
  [[nodiscard]] bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t index) const;
  [[nodiscard]] bool contains(std::string_view name) const;
  void push_back(std::string_view name);
  void clear();
  [[nodiscard]] const_iterator begin() const { return {this, 0}; }
  [[nodiscard]] const_iterator end() const { return {this, size()}; }
  bool operator==(const NameList& other) const = default;

 private:
  std::string text_;
  std::vector<std::uint32_t> ends_;  // where each name ends in text_
};

enum class CatalogueCondition {
  Sound,    // names holds every name the count promised (none for a count of 0 or below)
  Damaged,  // the count is not a whole number or promises more names than the file holds, or the
            // file is larger than any catalogue
};

struct CatalogueReading {
  CatalogueCondition condition = CatalogueCondition::Sound;
  NameList names;
};

// Any bytes are read; a file above kCatalogueSizeLimit is damaged, and a damaged file's names are
// not given.
CatalogueReading readCatalogue(std::span<const std::uint8_t> bytes);

// The count, then each name on a line of its own. A name is written bare unless it would not read
// back the same (a comma in it, or blanks at its start), which only a quoted name can hold.
std::vector<std::uint8_t> writeCatalogue(const NameList& names);

}  // namespace celwheel
