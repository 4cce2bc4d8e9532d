#include "dialogs/key_translation.h"

#include <array>

namespace celwheel {

namespace {

struct Translation {
  KeyString key;
  const char* classic;
};

const std::array<Translation, 4>& arrows() {
  static const std::array<Translation, 4> table = {
      Translation{scanKey(kScanUp), "8"},
      Translation{scanKey(kScanDown), "2"},
      Translation{scanKey(kScanLeft), "4"},
      Translation{scanKey(kScanRight), "6"},
  };
  return table;
}

const std::array<Translation, 4>& drawingCorners() {
  static const std::array<Translation, 4> table = {
      Translation{scanKey(kScanHome), "7"},
      Translation{scanKey(kScanPgUp), "9"},
      Translation{scanKey(kScanEnd), "1"},
      Translation{scanKey(kScanPgDn), "3"},
  };
  return table;
}

const std::array<Translation, 3>& dialogKeys() {
  static const std::array<Translation, 3> table = {
      Translation{charKey(kEnterChar), "5"},
      Translation{scanKey(kScanPgUp), "9"},
      Translation{scanKey(kScanPgDn), "3"},
  };
  return table;
}

template <std::size_t N>
const char* lookUp(const std::array<Translation, N>& table, const KeyString& key) {
  for (const Translation& entry : table) {
    if (entry.key == key) return entry.classic;
  }
  return nullptr;
}

}  // namespace

KeyString translateKey(EditorMode mode, KeyPlace place, const KeyString& key) {
  if (mode == EditorMode::Classic) return key;
  if (const char* classic = lookUp(arrows(), key)) return classic;
  const char* classic =
      place == KeyPlace::DrawingLoop ? lookUp(drawingCorners(), key) : lookUp(dialogKeys(), key);
  return classic != nullptr ? KeyString(classic) : key;
}

KeyEvent waitTranslatedKey(Editor& editor, KeyPlace place) {
  KeyEvent event = editor.platform.waitKey();
  if (event.kind == KeyEvent::Kind::Key) event.key = translateKey(editor.mode, place, event.key);
  return event;
}

}  // namespace celwheel
