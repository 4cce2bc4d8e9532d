#pragma once
// The editor's one state record, created at start-up and never saved. Every field holds a whole
// number; they are kept as integers, which gives the same exact arithmetic.
#include "machine/key_string.h"

namespace celwheel {

struct EditorState {
  int cursorX = 160;
  int cursorY = 100;
  int drawColor = 3;
  int penDown = 1;
  int toolbarSlot = 1;
  int lastToolbarSlot = 0;
  int backgroundColor = 0;
  // Only the lowest bit reaches the display; the palette command keeps just that bit so the number
  // never overflows while the palette still alternates.
  int paletteNo = 1;
  int pickedPanel = 1;
  int startPanel = 1;
  int endPanel = 1;
  int repeatCount = 0;
  int frameDelay = 0;
  int diskMode = 0;
  int loadChoice = 1;
  KeyString keyString;
};

}  // namespace celwheel
