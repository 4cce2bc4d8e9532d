#pragma once
// Where the picture goes in the window. A 320x200 screen pixel of the original display is 1.2 times
// as tall as wide, so each one becomes a block of whole window pixels whose width to height is as
// near 5:6 as the window allows; the picture is centred with black bars around it. In 80-column
// text mode the 640-wide image fills the same rectangle, each of its pixels half a block wide.
namespace celwheel {

inline constexpr int kPictureWidth = 320;  // screen pixels across, whatever the image width
inline constexpr int kPictureHeight = 200;

struct PictureLayout {
  int x = 0;  // top-left of the picture in window pixels
  int y = 0;
  int width = 0;
  int height = 0;
  int blockWidth = 0;  // window pixels per screen pixel; 0 when the window is too small for one
  int blockHeight = 0;
  friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};

// The picture for a drawable area of this many window pixels.
PictureLayout layoutPicture(int windowWidth, int windowHeight);

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The window to open on a desktop whose usable area is this big (0 when unknown): the largest
// picture of well-shaped blocks that fits with room for the window frame.
WindowSize defaultWindowSize(int usableWidth, int usableHeight);

}  // namespace celwheel
