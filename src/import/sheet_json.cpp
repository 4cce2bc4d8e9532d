/*
 * Turns the JSON text of a sprite sheet's layout into a list of frame rectangles, checked against
 * the sheet's size. readSheetLayout parses the bytes, checks the document as a whole, then hands
 * the entries one by one to a LayoutReader, which checks each and gathers the accepted ones. The
 * first entry refused ends the reading with its problem, and the frames gathered so far are
 * dropped. Only when the last entry has passed is the list moved out to the caller.
 */
#include "import/sheet_json.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace celwheel {

namespace {

using Json = nlohmann::ordered_json;

// A missing key and a value of another type give the same nullopt; 16.0 counts as another type,
// since the parser stores it as a floating-point number.
std::optional<std::int64_t> integerAt(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<std::int64_t>();
}

// Only a JSON true counts: a missing key, the string "true" or the number 1 reads as false.
bool isTrue(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

std::string sizeText(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

class LayoutReader {
 public:
  LayoutReader(const std::string& where, int width, int height)
      : where_(where), width_(width), height_(height) {}

  Result<void> add(const std::string& name, const Json& entry) {
    // Reading stops at the first refusal, so the frames kept so far plus one is this entry's place
    // in the file. The ordinal finds the entry even when its name is empty or repeated.
    const std::string label =
        where_ + ": frame \"" + name + "\" (the " + ordinal(frames_.size() + 1) + ")";
    if (!entry.is_object()) return refused(label + " is not an object");
    const auto frame = entry.find("frame");
    if (frame == entry.end() || !frame->is_object()) {
      return refused(label + " has no \"frame\" with x, y, w and h");
    }
    const auto x = integerAt(*frame, "x");
    const auto y = integerAt(*frame, "y");
    const auto w = integerAt(*frame, "w");
    const auto h = integerAt(*frame, "h");
    if (!x || !y || !w || !h) return refused(label + " needs whole numbers x, y, w and h");
    // Comes before the bounds test, so that a rotated frame gets the advice on rotation and not a
    // message about lying outside the sheet.
    if (isTrue(entry, "rotated")) {
      return refused(label + " is rotated: export the sheet with rotation off");
    }
    // A frame may touch the sheet's edge: in a sheet 64 wide, x 48 with w 16 ends at 64 and
    // passes, while x 49 is refused.
    if (*w < 1 || *h < 1 || *x < 0 || *y < 0 || *x + *w > width_ || *y + *h > height_) {
      return refused(label + " at " + std::to_string(*x) + "," + std::to_string(*y) + " size " +
                     sizeText(*w, *h) + " lies outside the " + sizeText(width_, height_) +
                     " sheet");
    }
    const auto left = static_cast<int>(*x);
    const auto top = static_cast<int>(*y);
    // Rect includes its last column and row, hence the minus one: x 16 with w 16 covers columns 16
    // to 31.
    SheetFrame sheetFrame{
        name, {left, top, left + static_cast<int>(*w) - 1, top + static_cast<int>(*h) - 1}, {}};
    if (isTrue(entry, "trimmed")) {
      Result<Untrimmed> untrimmed = untrimmedOf(entry, *w, *h, label);
      if (!untrimmed) return std::move(untrimmed).problem();
      sheetFrame.untrimmed = *untrimmed;
    }
    frames_.push_back(std::move(sheetFrame));
    return {};
  }

  // Empties the reader, so it can be called only on an rvalue, as the last use.
  std::vector<SheetFrame> take() && { return std::move(frames_); }

 private:
  // A trimmed frame's `sourceSize` and `spriteSourceSize`, which must hold it.
  static Result<Untrimmed> untrimmedOf(const Json& entry, std::int64_t w, std::int64_t h,
                                       const std::string& label) {
    // Built up front because each way the two sizes can fail gives this one answer.
    const Problem unplaced{Cause::Refused,
                           label +
                               " is trimmed, but its sourceSize and spriteSourceSize do not "
                               "say where it lay: export the sheet with trimming off"};
    const auto source = entry.find("sourceSize");
    const auto sprite = entry.find("spriteSourceSize");
    if (source == entry.end() || !source->is_object() || sprite == entry.end() ||
        !sprite->is_object()) {
      return unplaced;
    }
    const auto sourceWidth = integerAt(*source, "w");
    const auto sourceHeight = integerAt(*source, "h");
    const auto x = integerAt(*sprite, "x");
    const auto y = integerAt(*sprite, "y");
    // The size placed in the source is the frame's own w and h; the sprite's are not read. With w
    // 20 and x 6, a source 32 wide holds it (26), one 25 wide does not. As add lets through only w
    // and h of at least 1, a source side of zero or less fails here too.
    if (!sourceWidth || !sourceHeight || !x || !y || *sourceWidth > kMaxSourceSide ||
        *sourceHeight > kMaxSourceSide || *x < 0 || *y < 0 || *x + w > *sourceWidth ||
        *y + h > *sourceHeight) {
      return unplaced;
    }
    return Untrimmed{static_cast<int>(*sourceWidth),
                     static_cast<int>(*sourceHeight),
                     {static_cast<int>(*x), static_cast<int>(*y)}};
  }
  static std::string ordinal(std::size_t n) {
    // 11, 12 and 13 take "th" in every hundred: 21 gives "21st", but 112 gives "112th".
    const std::size_t tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
      suffix = n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    }
    return std::to_string(n) + suffix;
  }
  static Problem refused(std::string text) { return {Cause::Refused, std::move(text)}; }

  // Held by reference, so the caller's string must outlive the reader.
  const std::string& where_;
  int width_;
  int height_;
  std::vector<SheetFrame> frames_;
};

}  // namespace

Result<std::vector<SheetFrame>> readSheetLayout(std::span<const std::uint8_t> json,
                                                const std::string& where, int sheetWidth,
                                                int sheetHeight) {
  // The last argument turns exceptions off: a syntax error gives a discarded value, tested next.
  const Json document = Json::parse(json.begin(), json.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    return Problem{Cause::Damaged, where + ": not a JSON object, as a sheet's layout is"};
  }
  const auto frames = document.find("frames");
  if (frames == document.end() || !(frames->is_object() || frames->is_array())) {
    return Problem{Cause::Refused, where + ": no \"frames\", so it is not a sprite sheet's layout"};
  }
  if (frames->empty()) return Problem{Cause::Refused, where + ": \"frames\" lists no frame"};
  if (frames->size() > kMaxLayoutFrames) {
    return Problem{Cause::Refused, where + ": lists " + std::to_string(frames->size()) +
                                       " frames, more than the " +
                                       std::to_string(kMaxLayoutFrames) + " a sheet may have"};
  }
  // The size the layout was made for, when it says: a sheet of another size is not its picture.
  const auto meta = document.find("meta");
  // The size is optional: without a meta object, or without both numbers whole, the check is
  // passed over and each frame's bounds still apply.
  if (meta != document.end() && meta->is_object()) {
    const auto size = meta->find("size");
    if (size != meta->end() && size->is_object()) {
      const auto w = integerAt(*size, "w");
      const auto h = integerAt(*size, "h");
      if (w && h && (*w != sheetWidth || *h != sheetHeight)) {
        return Problem{Cause::Refused,
                       where + ": describes a " + sizeText(*w, *h) + " sheet, but the sheet is " +
                           sizeText(sheetWidth, sheetHeight) + ": is it that sheet's layout?"};
      }
    }
  }
  LayoutReader reader(where, sheetWidth, sheetHeight);
  if (frames->is_object()) {
    // ordered_json keeps the file's order; the library's default object would sort by key and put
    // "walk10" before "walk2".
    for (const auto& [name, entry] : frames->items()) {
      if (Result<void> added = reader.add(name, entry); !added) return added.problem();
    }
  } else {
    for (const Json& entry : *frames) {
      // Stays empty when there is no filename string, which is no ground for refusal; an entry
      // that is not an object is left for add to refuse.
      std::string name;
      if (entry.is_object()) {
        const auto filename = entry.find("filename");
        if (filename != entry.end() && filename->is_string()) name = filename->get<std::string>();
      }
      if (Result<void> added = reader.add(name, entry); !added) return added.problem();
    }
  }
  return std::move(reader).take();
}

}  // namespace celwheel
