#pragma once
// Key scripts for the scripted host. Tokens are separated by white space; "//" starts a comment.
//   x        one printable character is that key ("*" alone is the key *)
//   <Name>   a named key, any letter case: Esc Enter Backspace Tab Space F1..F10 Up Down Left Right
//            Home End PgUp PgDn Ins Del, Ctrl+A..Ctrl+Z (the control characters), Ctrl+Shift+Z
//            (the same key as Ctrl+Y, as the window gives it)
//   <Press X,Y> <RightPress X,Y> <Drag X,Y> <Release> <Click X,Y> <RightClick X,Y> <WheelUp>
//   <WheelDown>
//            the pointer at X,Y of the 320x200 screen (a click is a press and its release; a
//            release or the wheel without X,Y is where the pointer was last)
//   tok*N    the token repeated N times (N decimal digits, at most 10^9)
//   walk     several characters type each in turn
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/bounded_file.h"
#include "machine/geometry.h"
#include "machine/key_string.h"
#include "result/result.h"

namespace celwheel {

// The most of a bad token an error keeps: enough to find it, never a screenful.
inline constexpr std::size_t kErrorTokenBytes = 40;

// A script that cannot be played is refused as Cause::Damaged, with the text
// "LINE: REASON: TOKEN": the bad token's first kErrorTokenBytes bytes as they are, and "..." when
// it went on past those. The file's own problems have other causes.

// The keys of a script in a compact code: a key once takes one or two bytes, and a token repeated
// takes its keys once with the count, however large the count.
class KeyScript {
 public:
  // Where playing has got to.
  struct Position {
    std::size_t at = 0;        // the next step's code
    std::size_t runStart = 0;  // the keys of the run being played
    std::size_t runEnd = 0;
    std::size_t runAt = 0;
    std::uint64_t runPasses = 0;  // passes of that run still to play, this one included
  };

  // Appends `keys` played `count` times in turn (nothing for 0).
  void append(std::span<const KeyString> keys, std::uint64_t count);
  void append(const KeyString& key, std::uint64_t count) { append({&key, 1}, count); }

  // The next key from `position`, which moves on; nullopt after the last.
  std::optional<KeyString> next(Position& position) const;
  [[nodiscard]] bool finished(const Position& position) const {
    return position.runPasses == 0 && position.at >= code_.size();
  }

  // Steps: a key played once, or a run of keys with its count.
  [[nodiscard]] std::size_t stepCount() const { return steps_; }
  [[nodiscard]] std::size_t codeBytes() const { return code_.size(); }
  // Every key in order; for small scripts.
  [[nodiscard]] std::vector<KeyString> expanded() const;

 private:
  void appendKey(const KeyString& key);
  void appendNumber(std::uint64_t value);
  KeyString keyAt(std::size_t& at) const;
  std::uint64_t numberAt(std::size_t& at) const;

  std::vector<std::uint8_t> code_;
  std::size_t steps_ = 0;
};

// Reads a script piece by piece, as it arrives from a file or a pipe; a token may be split between
// pieces. Memory holds the script's code and the token being read, never the whole text.
class KeyScriptReader {
 public:
  void feed(std::string_view piece);
  // True once an error has been found; what follows cannot change the result.
  [[nodiscard]] bool failed() const { return problem_.has_value(); }
  // The script, or its first error, once the last piece has been fed.
  Result<KeyScript> finish();
  // For a script played while it is read: the last token ends, and the keys so far.
  void end() { endToken(); }
  KeyScript& script() { return script_; }
  // The first error, once there is one.
  [[nodiscard]] Result<void> status() const;

 private:
  void endToken();
  void fail(std::string_view reason);

  KeyScript script_;
  std::optional<Problem> problem_;
  std::string token_;
  std::uint64_t line_ = 1;
  std::uint64_t tokenLine_ = 1;
  bool inComment_ = false;
  Point pointer_{160, 100};  // where the pointer's last event was
};

Result<KeyScript> parseKeyScript(std::string_view text);

// The most a key file may hold (a script of tens of millions of keys, and repeats make more): a
// larger file is refused before it is read, a pipe once it passes this.
inline constexpr std::size_t kKeyFileLimit = std::size_t{64} << 20;

// Reads a key file, a regular file or a pipe ("-" is standard input), as a stream: memory holds
// the script's code, not the file's text. Reading stops at the first error in the script.
Result<KeyScript> readKeyFile(const std::string& path);

// The key string of a <Name>, without the brackets; nullopt for an unknown name.
std::optional<KeyString> namedKey(std::string_view name);

}  // namespace celwheel
