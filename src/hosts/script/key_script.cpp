#include "hosts/script/key_script.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "encoding/ascii_case.h"
#include "encoding/leb128.h"
#include "machine/picture_layout.h"
#include "machine/pointer_event.h"

namespace celwheel {

namespace {

constexpr std::uint64_t kMaxRepeat = 1'000'000'000;

// The code: a byte from kFirstPlainByte up to kLastPlainByte is that one-character key; kScanByte
// and a scan code is a key without a character; kOtherByte, a length and the bytes is any other key
// string; kRunByte, the count, the number of keys and the keys is a run.
constexpr std::uint8_t kScanByte = 0x00;
constexpr std::uint8_t kFirstPlainByte = 0x01;
constexpr std::uint8_t kLastPlainByte = 0x7F;
constexpr std::uint8_t kRunByte = 0x80;
constexpr std::uint8_t kOtherByte = 0x81;

bool isSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isPrintable(char c) {
  return std::isprint(static_cast<unsigned char>(c)) != 0;
}

// The pointer's names; those with a place take it after one blank ("<Press 160,100>").
struct PointerName {
  std::string_view name;
  PointerAction action;
  PointerButton button;
  bool takesPlace;   // the name is followed by "X,Y"
  bool needsPlace;   // ... and cannot do without it
  bool alsoRelease;  // a click: the press, then its release at the same place
  int notches;
};
constexpr std::array kPointerNames = {
    PointerName{"press", PointerAction::Press, PointerButton::Left, true, true, false, 0},
    PointerName{"rightpress", PointerAction::Press, PointerButton::Right, true, true, false, 0},
    PointerName{"click", PointerAction::Press, PointerButton::Left, true, true, true, 0},
    PointerName{"rightclick", PointerAction::Press, PointerButton::Right, true, true, true, 0},
    PointerName{"drag", PointerAction::Drag, PointerButton::Left, true, true, false, 0},
    PointerName{"release", PointerAction::Release, PointerButton::Left, true, false, false, 0},
    PointerName{"wheelup", PointerAction::Wheel, PointerButton::Left, false, false, false, -1},
    PointerName{"wheeldown", PointerAction::Wheel, PointerButton::Left, false, false, false, 1},
};

const PointerName* pointerName(std::string_view word) {
  const std::string lower = lowerAscii(word);
  for (const PointerName& entry : kPointerNames) {
    if (entry.name == lower) return &entry;
  }
  return nullptr;
}

// "<Press" so far (with a blank already or not): the blanks after it belong to the token.
bool awaitsPlace(std::string_view token) {
  if (token.ends_with(' ')) token.remove_suffix(1);
  if (token.size() < 2 || token.front() != '<' || token.back() == '>') return false;
  const PointerName* entry = pointerName(token.substr(1));
  return entry != nullptr && entry->takesPlace;
}

std::optional<int> decimalBelow(std::string_view digits, int limit) {
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; }))
    return std::nullopt;
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (value >= limit) return std::nullopt;
  return value;
}

std::optional<Point> parsePlace(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> x = decimalBelow(text.substr(0, comma), kPictureWidth);
  const std::optional<int> y = decimalBelow(text.substr(comma + 1), kPictureHeight);
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

// The keys of a token, and where the pointer is after them.
struct TokenKeys {
  std::vector<KeyString> keys;
  Point pointer;
};

Problem badToken(std::string reason) {
  return {Cause::Damaged, std::move(reason)};
}

// The pointer events of "<Name>" or "<Name X,Y>"; nullopt when it names no pointer event, a
// problem when it does but its place is wrong. A release or a wheel without a place is at the
// place of the pointer's last event (`pointer`), which every event with one moves.
std::optional<Result<TokenKeys>> pointerKeys(std::string_view inside, Point pointer) {
  const std::size_t blank = inside.find(' ');
  const PointerName* entry = pointerName(inside.substr(0, blank));
  if (entry == nullptr) return std::nullopt;
  if (blank != std::string_view::npos) {
    const std::optional<Point> place =
        entry->takesPlace ? parsePlace(inside.substr(blank + 1)) : std::nullopt;
    if (!place) return badToken("a pointer's place is X,Y with X 0..319 and Y 0..199");
    pointer = *place;
  } else if (entry->needsPlace) {
    return badToken("a press, click or drag needs its place: <Press X,Y>");
  }
  TokenKeys made{{pointerKey({entry->action, entry->button, pointer, entry->notches})}, pointer};
  if (entry->alsoRelease) {
    made.keys.push_back(pointerKey({PointerAction::Release, entry->button, pointer, 0}));
  }
  return made;
}

// The keys of one token without its repeat, or why it is not a valid token.
Result<TokenKeys> tokenKeys(std::string_view token, Point pointer) {
  if (token.size() >= 2 && token.front() == '<' && token.back() == '>') {
    const std::string_view inside = token.substr(1, token.size() - 2);
    if (auto pointed = pointerKeys(inside, pointer)) return *std::move(pointed);
    auto key = namedKey(inside);
    if (!key) return badToken("unknown key name");
    return TokenKeys{{std::move(*key)}, pointer};
  }
  TokenKeys typed{{}, pointer};
  for (const char c : token) typed.keys.push_back(charKey(c));
  return typed;
}

}  // namespace

void KeyScript::appendKey(const KeyString& key) {
  if (key.size() == 1 && static_cast<std::uint8_t>(key[0]) >= kFirstPlainByte &&
      static_cast<std::uint8_t>(key[0]) <= kLastPlainByte) {
    code_.push_back(static_cast<std::uint8_t>(key[0]));
  } else if (key.size() == 2 && key[0] == '\0') {
    code_.push_back(kScanByte);
    code_.push_back(static_cast<std::uint8_t>(key[1]));
  } else {
    code_.push_back(kOtherByte);
    appendNumber(key.size());
    code_.insert(code_.end(), key.begin(), key.end());
  }
}

void KeyScript::appendNumber(std::uint64_t value) {
  appendLeb128(code_, value);
}

std::uint64_t KeyScript::numberAt(std::size_t& at) const {
  return readLeb128(code_, at);
}

KeyString KeyScript::keyAt(std::size_t& at) const {
  const std::uint8_t first = code_[at++];
  if (first == kScanByte) return scanKey(code_[at++]);
  if (first == kOtherByte) {
    const auto size = static_cast<std::size_t>(numberAt(at));
    KeyString key(code_.begin() + static_cast<std::ptrdiff_t>(at),
                  code_.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    return key;
  }
  return charKey(static_cast<char>(first));
}

void KeyScript::append(std::span<const KeyString> keys, std::uint64_t count) {
  if (keys.empty() || count == 0) return;
  if (count == 1) {
    for (const KeyString& key : keys) appendKey(key);
    steps_ += keys.size();
    return;
  }
  code_.push_back(kRunByte);
  appendNumber(count);
  appendNumber(keys.size());
  for (const KeyString& key : keys) appendKey(key);
  ++steps_;
}

std::optional<KeyString> KeyScript::next(Position& position) const {
  if (position.runPasses == 0) {
    if (position.at >= code_.size()) return std::nullopt;
    if (code_[position.at] != kRunByte) return keyAt(position.at);
    ++position.at;
    position.runPasses = numberAt(position.at);
    const std::uint64_t keys = numberAt(position.at);
    position.runStart = position.at;
    for (std::uint64_t i = 0; i < keys; ++i) keyAt(position.at);
    position.runEnd = position.at;
    position.runAt = position.runStart;
  }
  KeyString key = keyAt(position.runAt);
  if (position.runAt == position.runEnd) {
    position.runAt = position.runStart;
    --position.runPasses;
  }
  return key;
}

std::vector<KeyString> KeyScript::expanded() const {
  std::vector<KeyString> keys;
  Position position;
  while (auto key = next(position)) keys.push_back(std::move(*key));
  return keys;
}

void KeyScriptReader::fail(std::string_view reason) {
  std::string text = std::to_string(tokenLine_) + ": ";
  text += reason;
  text += ": ";
  text += token_.substr(0, kErrorTokenBytes);
  if (token_.size() > kErrorTokenBytes) text += "...";
  problem_ = Problem{Cause::Damaged, std::move(text)};
  token_.clear();
}

Result<void> KeyScriptReader::status() const {
  if (problem_) return *problem_;
  return {};
}

void KeyScriptReader::feed(std::string_view piece) {
  for (const char c : piece) {
    if (failed()) return;
    if (inComment_) {
      if (c == '\n') {
        inComment_ = false;
        ++line_;
      }
      continue;
    }
    if (isSpace(c) && c != '\n' && awaitsPlace(token_)) {
      if (!token_.ends_with(' ')) token_ += ' ';
      continue;
    }
    if (isSpace(c)) {
      endToken();
      if (c == '\n') ++line_;
      continue;
    }
    if (token_.empty()) tokenLine_ = line_;
    token_ += c;
    // No token holds a control character, so the error is known at once, however long the rest.
    if (!isPrintable(c)) {
      fail("not a printable character");
    } else if (token_ == "//") {
      token_.clear();
      inComment_ = true;
    }
  }
}

void KeyScriptReader::endToken() {
  if (token_.empty() || failed()) return;
  const std::string_view token = token_;
  // A trailing *N repeats the token; a lone "*" (or a token ending in "*") is the key itself.
  std::string_view body = token;
  std::uint64_t repeat = 1;
  const std::size_t star = token.rfind('*');
  if (star != std::string_view::npos && star > 0 && star + 1 < token.size()) {
    const std::string_view count = token.substr(star + 1);
    if (!std::all_of(count.begin(), count.end(), [](char d) { return d >= '0' && d <= '9'; })) {
      fail("a repeat count is decimal digits");
      return;
    }
    const auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), repeat);
    if (ec != std::errc() || repeat > kMaxRepeat) {
      fail("repeat count out of range");
      return;
    }
    body = token.substr(0, star);
  }
  Result<TokenKeys> made = tokenKeys(body, pointer_);
  if (!made) {
    fail(std::move(made).problem().text);
    return;
  }
  pointer_ = made->pointer;
  script_.append(made->keys, repeat);
  token_.clear();
}

Result<KeyScript> KeyScriptReader::finish() {
  endToken();
  if (problem_) return *std::move(problem_);
  return std::move(script_);
}

Result<KeyScript> parseKeyScript(std::string_view text) {
  KeyScriptReader reader;
  reader.feed(text);
  return reader.finish();
}

Result<KeyScript> readKeyFile(const std::string& path) {
  KeyScriptReader reader;
  const ChunkReader feed = [&reader](std::span<const char> piece) {
    reader.feed({piece.data(), piece.size()});
    return !reader.failed();
  };
  Result<void> read = path == "-" ? streamBoundedDescriptor(STDIN_FILENO, kKeyFileLimit, feed)
                                  : streamBoundedFile(path, kKeyFileLimit, feed);
  if (!read) return std::move(read).problem();
  return reader.finish();
}

std::optional<KeyString> namedKey(std::string_view name) {
  static const std::array<std::pair<std::string_view, int>, 15> kScanNames = {{
      {"up", kScanUp},
      {"down", kScanDown},
      {"left", kScanLeft},
      {"right", kScanRight},
      {"home", kScanHome},
      {"end", kScanEnd},
      {"pgup", kScanPgUp},
      {"pgdn", kScanPgDn},
      {"ins", kScanIns},
      {"del", kScanDel},
  }};
  const std::string n = lowerAscii(name);
  if (n == "esc") return charKey(kEscChar);
  if (n == "enter") return charKey(kEnterChar);
  if (n == "backspace") return charKey(kBackspaceChar);
  if (n == "tab") return charKey(kTabChar);
  if (n == "space") return charKey(' ');
  // Ctrl with a letter is its control character; Ctrl+Shift+Z redoes as Ctrl+Y does.
  if (n == "ctrl+shift+z") return charKey(kCtrlY);
  if (n.size() == 6 && n.starts_with("ctrl+") && n[5] >= 'a' && n[5] <= 'z') {
    return charKey(static_cast<char>(n[5] - 'a' + 1));
  }
  if (n.size() >= 2 && n[0] == 'f') {
    int number = 0;
    const auto* end = n.data() + n.size();
    const auto [ptr, ec] = std::from_chars(n.data() + 1, end, number);
    if (ec == std::errc() && ptr == end && number >= 1 && number <= 10 && n[1] != '0') {
      return functionKey(number);
    }
    return std::nullopt;
  }
  for (const auto& [keyName, scan] : kScanNames) {
    if (!keyName.empty() && n == keyName) return scanKey(scan);
  }
  // Shift with a direction key, in the order the first eight scan names have.
  if (n.starts_with("shift+")) {
    for (int i = 0; i < 8; ++i) {
      if (n.substr(6) == kScanNames[static_cast<std::size_t>(i)].first) {
        return scanKey(kScanShiftUp + i);
      }
    }
  }
  return std::nullopt;
}

}  // namespace celwheel
