/*
 * Works out what a key means to the drawing loop without touching the editor: callers pass values
 * in and store the results.
 */
#include "editor/cursor_keys.h"

#include "layout/screen_layout.h"

namespace celwheel {

int keyNumericValue(const KeyString& key) {
  std::size_t i = 0;
  while (i < key.size() && (key[i] == ' ' || key[i] == '\t' || key[i] == '\n')) ++i;
  int value = 0;
  bool any = false;
  // The limit stops reading after six significant digits, so the value never passes 999999 and
  // cannot overflow.
  while (i < key.size() && key[i] >= '0' && key[i] <= '9' && value < 100000) {
    value = value * 10 + (key[i] - '0');
    any = true;
    ++i;
  }
  return any ? value : 0;
}

int penAfterKey(int penDown, const KeyString& key) {
  if (key == "+") penDown = 1;
  if (key == "-") penDown = 0;
  return penDown;
}

Point stepCursor(Point cursor, Step step) {
  cursor.x += step.dx;
  cursor.y += step.dy;
  // A step past an edge lands exactly on the opposite edge, however far past it went.
  if (cursor.x < kEditCellInside.x1) cursor.x = kEditCellInside.x2;
  if (cursor.x > kEditCellInside.x2) cursor.x = kEditCellInside.x1;
  if (cursor.y < kEditCellInside.y1) cursor.y = kEditCellInside.y2;
  if (cursor.y > kEditCellInside.y2) cursor.y = kEditCellInside.y1;
  return cursor;
}

}  // namespace celwheel
