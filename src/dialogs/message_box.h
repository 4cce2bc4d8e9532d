#pragma once
// The message box: the screen block under the box is captured into msgBoxSave, a framed box with
// fill 0 is drawn, its texts are written; closing puts the block back, so the screen is exactly as
// before. Only one box is open at a time.
#include <initializer_list>
#include <string_view>

#include "editor/editor.h"
#include "machine/geometry.h"

namespace celwheel {

inline constexpr int kBoxBorder = 3;
inline constexpr int kRefusalBorder = 2;
inline constexpr std::int64_t kMessageDelaySteps = 2000;

struct BoxText {
  int row = 0;
  int column = 0;
  std::string_view text;
};

// `inside` is the framed box's inside rectangle; the border lies one pixel outside it. The host is
// told the box's texts and `keys`, the keys that work while it is open.
void openMessageBox(Editor& editor, Rect inside, int border, std::string_view keys,
                    std::initializer_list<BoxText> texts = {});
void closeMessageBox(Editor& editor, Rect inside);

// The same with the screen under the box kept in `save`, for the one box that can open while
// another is open: the question when the window is closed.
void openMessageBoxOver(Editor& editor, Block& save, Rect inside, int border, std::string_view keys,
                        std::initializer_list<BoxText> texts = {});
void closeMessageBoxOver(Editor& editor, const Block& save, Rect inside);

// The open box's value changed (a chosen name, a number, an answer): the host is told the box's
// label and the value, so that a reader of the place hears what the box now shows.
void showBoxValue(Editor& editor, std::string_view keys, std::string_view label,
                  std::string_view value);

// A box that takes no key: shown for 2000 delay steps, then closed. Keys pressed meanwhile stay in
// the keyboard buffer. The box is closed however the wait ends.
WaitEnd showTimedMessageBox(Editor& editor, Rect inside, int border,
                            std::initializer_list<BoxText> texts);

}  // namespace celwheel
