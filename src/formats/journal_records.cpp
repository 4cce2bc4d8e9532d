/*
 * Turns the editor's work into checksummed bytes and back. Writers append to a buffer the caller
 * owns, each passing its payload through one framing template. Reading takes two stages:
 * decodeJournal checks the header, walks the frames and returns views of the payloads, then the
 * decoder for a record's type parses one payload and gives nullopt if it is malformed. The views
 * point into the input, so those bytes must outlive them, and a base has to be decoded with the
 * version found in the header.
 */
#include "formats/journal_records.h"

#include <algorithm>

#include "formats/checksum.h"

namespace celwheel {

namespace {

// The magic ends in the version's two digits.
constexpr std::string_view kMagic = "CWJRNL02";
constexpr std::string_view kFirstMagic = "CWJRNL01";
constexpr std::size_t kRecordHeadBytes = 5;  // type and length
constexpr std::size_t kCheckBytes = 4;

void appendNumber(JournalBytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Nothing is checked here: the caller makes sure that `at + count` stays within `bytes`. Widening
// each byte before the shift keeps the arithmetic unsigned.
std::uint64_t numberAt(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value |= std::uint64_t{bytes[at + i]} << (8 * i);
  return value;
}

// Covers everything from `from` to the present end, so the payload must be complete by now. The
// checksum is finished before the buffer grows and may move.
void appendCheck(JournalBytes& out, std::size_t from) {
  appendNumber(out, crc32(std::span(out).subspan(from)), kCheckBytes);
}

// Frames the payload that `fill` appends as one record.
template <typename Fill>
void appendRecord(JournalBytes& out, JournalRecordType type, Fill fill) {
  // An index, not a pointer, because `fill` may make the vector reallocate.
  const std::size_t start = out.size();
  out.push_back(static_cast<std::uint8_t>(type));
  // Holds the place of the length, which is known only once `fill` has run. The name "cat" in a
  // clean record makes a payload of 4 bytes, so a record begun at 100 has reached 109 by then, and
  // 109 - 100 - 5 gives 4.
  appendNumber(out, 0, 4);
  fill();
  const std::size_t length = out.size() - start - kRecordHeadBytes;
  for (int i = 0; i < 4; ++i) out[start + 1 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  appendCheck(out, start);
}

void appendImage(JournalBytes& out, const ImageBytes& image) {
  out.insert(out.end(), image.begin(), image.end());
}

void appendName(JournalBytes& out, std::string_view name) {
  // The length must fit one byte: a name of 300 bytes is cut to its first 255.
  const std::size_t length = std::min(name.size(), kMaxNameBytes);
  out.push_back(static_cast<std::uint8_t>(length));
  out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length));
}

// Reads the payload front to back; any read past its end fails the whole decoding.
class PayloadReader {
 public:
  explicit PayloadReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool image(ImageBytes& image) {
    if (left() < kImageBytes) return false;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), kImageBytes, image.begin());
    at_ += kImageBytes;
    return true;
  }
  bool name(std::string& name) {
    if (left() < 1) return false;
    const std::size_t length = bytes_[at_++];
    if (left() < length) return false;
    name.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
    at_ += length;
    return true;
  }
  bool byte(std::uint8_t& value) {
    if (left() < 1) return false;
    value = bytes_[at_++];
    return true;
  }
  bool number(int& value, int bytes) {
    if (left() < static_cast<std::size_t>(bytes)) return false;
    value = static_cast<int>(numberAt(bytes_, at_, bytes));
    at_ += static_cast<std::size_t>(bytes);
    return true;
  }
  // Takes all that remains, so it has to be the last read of a payload.
  std::span<const std::uint8_t> rest() {
    const auto rest = bytes_.subspan(at_);
    at_ = bytes_.size();
    return rest;
  }
  [[nodiscard]] bool done() const { return at_ == bytes_.size(); }

 private:
  // Cannot wrap, because each read checks the room before it moves `at_`.
  [[nodiscard]] std::size_t left() const { return bytes_.size() - at_; }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Relies on the types being numbered without gaps. A place, 6, is unknown in version 1, where the
// last type is 5.
bool knownType(std::uint8_t type, int version) {
  const auto last = version == 1 ? JournalRecordType::Clean : JournalRecordType::Place;
  return type >= static_cast<std::uint8_t>(JournalRecordType::Base) &&
         type <= static_cast<std::uint8_t>(last);
}

// Numbers the screen's size bounds: two bytes each for the cursor, one for the rest.
void appendPlace(JournalBytes& out, const JournalPlace& place) {
  // Order and widths must match readPlace: 2 + 2 + 5 bytes make 9. Only the low bits of each value
  // are kept.
  appendNumber(out, static_cast<std::uint64_t>(place.cursorX), 2);
  appendNumber(out, static_cast<std::uint64_t>(place.cursorY), 2);
  for (const int value :
       {place.penDown, place.drawColor, place.penSize, place.panels.picked, place.panels.copied}) {
    out.push_back(static_cast<std::uint8_t>(value));
  }
}

bool readPlace(PayloadReader& reader, JournalPlace& place) {
  return reader.number(place.cursorX, 2) && reader.number(place.cursorY, 2) &&
         reader.number(place.penDown, 1) && reader.number(place.drawColor, 1) &&
         reader.number(place.penSize, 1) && reader.number(place.panels.picked, 1) &&
         reader.number(place.panels.copied, 1);
}

}  // namespace

JournalBytes encodeJournalHeader(std::string_view workFolder) {
  JournalBytes out(kMagic.begin(), kMagic.end());
  const std::size_t length = std::min<std::size_t>(workFolder.size(), 0xFFFF);
  appendNumber(out, length, 2);
  out.insert(out.end(), workFolder.begin(),
             workFolder.begin() + static_cast<std::ptrdiff_t>(length));
  appendCheck(out, 0);
  return out;
}

void appendBaseRecord(JournalBytes& out, const JournalBase& base) {
  appendRecord(out, JournalRecordType::Base, [&] {
    appendImage(out, base.picture);
    appendImage(out, base.cleanPicture);
    appendName(out, base.name);
    out.push_back(base.strokeStart ? 1 : 0);
    if (base.strokeStart) appendImage(out, *base.strokeStart);
    // This layout always holds a place, so a missing one is written as the defaults and comes back
    // as a present place.
    appendPlace(out, base.place.value_or(JournalPlace{}));
    // The steps carry no length of their own and must stay last: decodeBase takes whatever remains
    // of the payload.
    out.insert(out.end(), base.undoSteps.begin(), base.undoSteps.end());
  });
}

void appendChangeRecord(JournalBytes& out, ChangeKind kind, std::span<const std::uint8_t> runs) {
  appendRecord(out, JournalRecordType::Change, [&] {
    out.push_back(static_cast<std::uint8_t>(kind));
    out.insert(out.end(), runs.begin(), runs.end());
  });
}

// The type alone carries the meaning, so such a record is 9 bytes: 5 of head, none of payload, 4
// of check.
void appendStepRecord(JournalBytes& out, JournalRecordType undoOrRedo) {
  appendRecord(out, undoOrRedo, [] {});
}

void appendCleanRecord(JournalBytes& out, std::string_view name) {
  appendRecord(out, JournalRecordType::Clean, [&] { appendName(out, name); });
}

void appendPlaceRecord(JournalBytes& out, const JournalPlace& place) {
  appendRecord(out, JournalRecordType::Place, [&] { appendPlace(out, place); });
}

DecodedJournal decodeJournal(std::span<const std::uint8_t> bytes) {
  DecodedJournal journal;
  const std::size_t headerFixed = kMagic.size() + 2;
  const auto starts = [&](std::string_view magic) {
    return bytes.size() >= headerFixed && std::equal(magic.begin(), magic.end(), bytes.begin());
  };
  if (starts(kFirstMagic)) {
    journal.version = 1;
  } else if (!starts(kMagic)) {
    journal.condition = JournalCondition::NotJournal;
    return journal;
  }
  const std::size_t folderBytes = numberAt(bytes, kMagic.size(), 2);
  const std::size_t headerBytes = headerFixed + folderBytes;
  // The size test has to come first, as numberAt does not check bounds. A folder of 12 bytes gives
  // a header of 22, its check at 22 to 25 and the first record at 26.
  if (bytes.size() < headerBytes + kCheckBytes ||
      numberAt(bytes, headerBytes, kCheckBytes) != crc32(bytes.first(headerBytes))) {
    journal.condition = JournalCondition::NotJournal;
    return journal;
  }
  journal.workFolder.assign(bytes.begin() + static_cast<std::ptrdiff_t>(headerFixed),
                            bytes.begin() + static_cast<std::ptrdiff_t>(headerBytes));
  std::size_t at = headerBytes + kCheckBytes;
  while (at < bytes.size()) {
    const std::size_t left = bytes.size() - at;
    if (left < kRecordHeadBytes) {
      journal.condition = JournalCondition::TornTail;
      break;
    }
    const std::uint8_t type = bytes[at];
    const std::uint64_t length = numberAt(bytes, at + 1, 4);
    // Tested before the length, so an unknown type is Damaged even where its length would run past
    // the end.
    if (!knownType(type, journal.version)) {
      journal.condition = JournalCondition::Damaged;
      break;
    }
    // The sum is made in 64 bits, so even the largest 4-byte length cannot wrap it.
    if (left - kRecordHeadBytes < length + kCheckBytes) {
      journal.condition = JournalCondition::TornTail;
      break;
    }
    const std::size_t framed = kRecordHeadBytes + static_cast<std::size_t>(length);
    if (numberAt(bytes, at + framed, kCheckBytes) != crc32(bytes.subspan(at, framed))) {
      journal.condition = JournalCondition::Damaged;
      break;
    }
    journal.records.push_back({static_cast<JournalRecordType>(type),
                               bytes.subspan(at + kRecordHeadBytes, framed - kRecordHeadBytes)});
    at += framed + kCheckBytes;
  }
  // A torn tail keeps the whole records before it; damage gives up even the ones that passed.
  if (journal.condition == JournalCondition::Damaged) journal.records.clear();
  return journal;
}

std::optional<JournalBase> decodeBase(std::span<const std::uint8_t> payload, int version) {
  PayloadReader reader(payload);
  JournalBase base;
  std::uint8_t strokeOpen = 0;
  if (!reader.image(base.picture) || !reader.image(base.cleanPicture) || !reader.name(base.name) ||
      !reader.byte(strokeOpen) || strokeOpen > 1) {
    return std::nullopt;
  }
  if (strokeOpen == 1 && !reader.image(base.strokeStart.emplace())) return std::nullopt;
  // The wrong version would shift the start of the undo steps by the 9 bytes of a place.
  if (version > 1 && !readPlace(reader, base.place.emplace())) return std::nullopt;
  const auto steps = reader.rest();
  base.undoSteps.assign(steps.begin(), steps.end());
  return base;
}

std::optional<JournalChange> decodeChange(std::span<const std::uint8_t> payload) {
  PayloadReader reader(payload);
  std::uint8_t kind = 0;
  if (!reader.byte(kind) || kind > static_cast<std::uint8_t>(ChangeKind::StrokeMore)) {
    return std::nullopt;
  }
  JournalChange change{static_cast<ChangeKind>(kind), reader.rest()};
  // An empty list passes validChanges, so it is refused separately. Once checked, the runs meet
  // what applyChanges requires.
  if (change.runs.empty() || !validChanges(change.runs)) return std::nullopt;
  return change;
}

std::optional<std::string> decodeClean(std::span<const std::uint8_t> payload) {
  PayloadReader reader(payload);
  std::string name;
  // A lone zero byte is a valid empty name, which differs from nullopt.
  if (!reader.name(name) || !reader.done()) return std::nullopt;
  return name;
}

std::optional<JournalPlace> decodePlace(std::span<const std::uint8_t> payload) {
  PayloadReader reader(payload);
  JournalPlace place;
  if (!readPlace(reader, place) || !reader.done()) return std::nullopt;
  return place;
}

}  // namespace celwheel
