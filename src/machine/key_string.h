#pragma once
// Key strings: one character for an ordinary key; character 0 followed by the scan code for a key
// without a character (function and cursor keys); empty when no key was waiting.
#include <string>

namespace celwheel {

using KeyString = std::string;

inline constexpr char kEscChar = 27;
inline constexpr char kEnterChar = 13;
inline constexpr char kBackspaceChar = 8;
inline constexpr char kTabChar = 9;
inline constexpr char kCtrlY = 25;  // Ctrl+Y, and Ctrl+Shift+Z
inline constexpr char kCtrlZ = 26;

inline constexpr int kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr int kScanUp = 72;
inline constexpr int kScanDown = 80;
inline constexpr int kScanLeft = 75;
inline constexpr int kScanRight = 77;
inline constexpr int kScanHome = 71;
inline constexpr int kScanEnd = 79;
inline constexpr int kScanPgUp = 73;
inline constexpr int kScanPgDn = 81;
inline constexpr int kScanIns = 82;
inline constexpr int kScanDel = 83;
// Shift with a direction key: the classic keyboard gave none its own code, so these lie past every
// code it gave, in the order Up, Down, Left, Right, Home, End, PgUp, PgDn.
inline constexpr int kScanShiftUp = 200;

inline KeyString charKey(char c) {
  return KeyString(1, c);
}
inline KeyString scanKey(int scanCode) {
  KeyString key(2, '\0');
  key[1] = static_cast<char>(scanCode);
  return key;
}
inline KeyString functionKey(int n) {
  return scanKey(kScanF1 + n - 1);
}
inline const KeyString& escKey() {
  static const KeyString key(1, kEscChar);
  return key;
}
inline bool isFunctionKey1(const KeyString& key) {
  return key == functionKey(1);
}

}  // namespace celwheel
