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
#include <utility>
#include <vector>

#include "result/result.h"

namespace celwheel {

inline constexpr const char* kCatalogueFileName = "cwl-pics.dat";

// Larger than any real catalogue (some six million names of eight letters): a bigger file is
// damaged without being read.
inline constexpr std::size_t kCatalogueSizeLimit = std::size_t{64} << 20;

// The names of a catalogue in one block of text, each after its length, so that even a file of
// one-letter names costs about its own size.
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
    const_iterator(const NameList* list, std::size_t index, std::size_t at)
        : list_(list), index_(index), at_(at) {}
    std::string_view operator*() const { return list_->nameAt(at_).first; }
    const_iterator& operator++() {
      at_ = list_->nameAt(at_).second;
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const NameList* list_ = nullptr;
    std::size_t index_ = 0;
    std::size_t at_ = 0;  // where the name's length starts in the text
  };
  using iterator = const_iterator;
  using value_type = std::string_view;

  NameList() = default;
  NameList(std::initializer_list<std::string_view> names);

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  std::string_view operator[](std::size_t index) const;
  [[nodiscard]] bool contains(std::string_view name) const;
  void push_back(std::string_view name);
  void clear();
  // Room for names that take up to `bytes` bytes of text in all, so the list grows in one step.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  // Bytes of text the names take.
  [[nodiscard]] std::size_t textBytes() const { return text_.size(); }
  [[nodiscard]] const_iterator begin() const { return {this, 0, 0}; }
  [[nodiscard]] const_iterator end() const { return {this, size_, text_.size()}; }
  bool operator==(const NameList& other) const { return text_ == other.text_; }

 private:
  // The name whose length starts at `at`, and where the next one starts.
  [[nodiscard]] std::pair<std::string_view, std::size_t> nameAt(std::size_t at) const;

  static constexpr std::size_t kNamesPerMark = 32;
  std::string text_;                // each name: its length (7 bits a byte, low first), its bytes
  std::vector<std::size_t> marks_;  // where every kNamesPerMark-th name starts
  std::size_t size_ = 0;
};

// Any bytes are read. A catalogue is Damaged when its count is not a whole number or promises
// more names than the file holds, or when the file is larger than any catalogue; a count of 0 or
// below lists nothing.
Result<NameList> readCatalogue(std::span<const std::uint8_t> bytes);

// The count, then each name on a line of its own. A name is written bare unless it would not read
// back the same (a comma in it, or blanks at its start), which only a quoted name can hold.
std::vector<std::uint8_t> writeCatalogue(const NameList& names);

}  // namespace celwheel
