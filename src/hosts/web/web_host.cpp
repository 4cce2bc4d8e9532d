#include "hosts/web/web_host.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "files/catalogue_file.h"
#include "hosts/web/page.h"
#include "hosts/web/page_keys.h"
#include "machine/pointer_event.h"
#include "machine/text_screen.h"
#include "machine/window_title.h"

namespace celwheel {

namespace {

constexpr double kDelayStepMs = 1.0;
// The preview's frame time before any playback set a speed: ten frames a second.
constexpr double kPreviewUnsetFrameMs = 100.0;
// Less than this is not slept: a browser timer is not that fine.
constexpr double kShortestSleepMs = 1.0;
// Browsers stretch short timers to about 4 ms. A delay that starts this soon after the last one
// ended continues that one's timeline, so what a timer overslept, and the time spent drawing
// between delays, is taken off the next delays instead of adding up.
constexpr double kCatchUpMs = 20.0;
constexpr int kTextCellHeight = Display::renderHeight() / kTextRows;

void putRgba(std::uint8_t* out, Rgb colour) {
  out[0] = static_cast<std::uint8_t>(colour >> 16);
  out[1] = static_cast<std::uint8_t>(colour >> 8);
  out[2] = static_cast<std::uint8_t>(colour);
  out[3] = 255;
}

}  // namespace

WebHost::WebHost(Display& display, Keyboard& keyboard, DiskFiles& files)
    : display_(display), keyboard_(keyboard), files_(files) {
  celwheel_page_count_keys_in(pageKeys_.data());
}

void WebHost::pumpInput(InputWait wait) {
  takeKeys(true);
  if (wait == InputWait::NoWait) return;
  while (!keyboard_.hasKeys() && !keyboard_.trapPending()) {
    show();
    celwheel_page_wait_key();
    listOpenedAnimations();
    takeKeys(true);
  }
}

void WebHost::showPlace(const Place& place) {
  celwheel_page_show_place(place.keys.data(), static_cast<int>(place.keys.size()),
                           place.says.data(), static_cast<int>(place.says.size()));
}

void WebHost::showPen(std::string_view pen) {
  celwheel_page_show_pen(pen.data(), static_cast<int>(pen.size()));
}

void WebHost::showTitle(std::string_view name, bool changed) {
  const std::string title = windowTitle(name, changed);
  celwheel_page_show_title(title.data(), static_cast<int>(title.size()), name.data(),
                           static_cast<int>(name.size()), changed ? 1 : 0);
}

void WebHost::listOpenedAnimations() {
  std::array<char, 1024> name{};
  for (int length = 0;
       (length = celwheel_page_take_opened_name(name.data(), static_cast<int>(name.size()))) > 0;) {
    const Result<void> listed =
        listName(files_, std::string(name.data(), static_cast<std::size_t>(length)));
    const std::string problem = listed ? std::string() : listed.problem().text;
    celwheel_page_opened_name_listed(problem.data(), static_cast<int>(problem.size()));
  }
}

// The browser paints the canvas only while the program waits, so the display is put on it right
// before each wait (show), not at every present: frames drawn between two waits would never be
// seen.
void WebHost::present() {}

void WebHost::delaySteps(std::int64_t steps) {
  const double now = celwheel_page_now();
  const double start = now - timeline_ < kCatchUpMs ? timeline_ : now;
  timeline_ = start + static_cast<double>(std::max<std::int64_t>(steps, 0)) * kDelayStepMs;
  for (;;) {
    takeKeys(false);
    const double left = timeline_ - celwheel_page_now();
    if (left < kShortestSleepMs) return;
    show();
    celwheel_page_sleep(left);
  }
}

// Compares what the pixels were made from, not the pixels: an unchanged graphics screen costs a
// pass over its 16 KB, and only the rows that changed are converted and sent.
void WebHost::show() {
  const ScreenMode mode = display_.mode();
  const int width = display_.renderWidth();
  const int height = Display::renderHeight();
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // Ghosts are not in the memory: the screen is then rendered whole, as the window shows it.
  const bool ghosts = mode == ScreenMode::Graphics && display_.ghosts().has_value();
  const bool everyRow =
      !shownAny_ || mode != shownMode_ || pixels_.size() != size || ghosts != shownGhosts_;
  pixels_.resize(size);
  shownMode_ = mode;
  shownAny_ = true;
  shownGhosts_ = ghosts;
  int first = height;
  int last = -1;
  if (ghosts) {
    convertRendered();
    first = 0;
    last = height - 1;
  } else if (mode == ScreenMode::Graphics) {
    convertGraphics(everyRow, first, last);
  } else {
    convertText(everyRow, first, last);
  }
  if (previewSource_) showPreview(previewSource_());
  if (first > last) return;
  celwheel_page_show(pixels_.data(), width, height, first, last - first + 1);
}

void WebHost::showPreview(const PreviewSource& source) {
  if (source.picture == nullptr) return;
  const double frameMs =
      source.frameDelay ? *source.frameDelay * kDelayStepMs : kPreviewUnsetFrameMs;
  preview_.update(*source.picture, frameMs,
                  graphicsColours(display_.background(), display_.palette()));
}

void WebHost::convertGraphics(bool everyRow, int& first, int& last) {
  const std::array<Rgb, 4> colours = graphicsColours(display_.background(), display_.palette());
  if (everyRow || colours != shownColours_) {
    everyRow = true;
    shownColours_ = colours;
    for (std::size_t byte = 0; byte < byteColours_.size(); ++byte) {
      for (int x = 0; x < kPixelsPerByte; ++x) {
        const auto colour = static_cast<std::size_t>((byte >> GraphicsMemory::bitShift(x)) & 3);
        putRgba(&byteColours_[byte][static_cast<std::size_t>(x) * 4], colours[colour]);
      }
    }
  }
  const ImageBytes& memory = display_.memory().bytes();
  constexpr std::size_t kRowPixelBytes = static_cast<std::size_t>(kScreenWidth) * 4;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::size_t at = GraphicsMemory::byteOffset(0, y);
    if (!everyRow && std::memcmp(&memory[at], &shownMemory_[at], kBytesPerRow) == 0) continue;
    std::memcpy(&shownMemory_[at], &memory[at], kBytesPerRow);
    std::uint8_t* out = &pixels_[static_cast<std::size_t>(y) * kRowPixelBytes];
    for (std::size_t i = 0; i < kBytesPerRow; ++i) {
      std::memcpy(out + i * 16, byteColours_[memory[at + i]].data(), 16);
    }
    first = std::min(first, y);
    last = y;
  }
}

void WebHost::convertRendered() {
  display_.render(frame_);
  for (std::size_t i = 0; i < frame_.pixels.size(); ++i) putRgba(&pixels_[i * 4], frame_.pixels[i]);
}

void WebHost::convertText(bool everyRow, int& first, int& last) {
  const TextScreen& text = display_.text();
  const int columns = text.columns();
  const auto rowCells = static_cast<std::size_t>(columns) * 3;
  shownText_.resize(rowCells * kTextRows);
  std::vector<std::uint8_t> cells(rowCells);
  bool rendered = false;
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const auto at = static_cast<std::size_t>(column - 1) * 3;
      cells[at] = text.character(row, column);
      cells[at + 1] = static_cast<std::uint8_t>(text.foreground(row, column));
      cells[at + 2] = static_cast<std::uint8_t>(text.background(row, column));
    }
    std::uint8_t* shown = &shownText_[static_cast<std::size_t>(row - 1) * rowCells];
    if (!everyRow && std::memcmp(cells.data(), shown, rowCells) == 0) continue;
    std::memcpy(shown, cells.data(), rowCells);
    if (!rendered) {
      display_.render(frame_);
      rendered = true;
    }
    const int top = (row - 1) * kTextCellHeight;
    const auto from = static_cast<std::size_t>(top) * static_cast<std::size_t>(frame_.width);
    const auto count =
        static_cast<std::size_t>(kTextCellHeight) * static_cast<std::size_t>(frame_.width);
    for (std::size_t i = 0; i < count; ++i) {
      putRgba(&pixels_[(from + i) * 4], frame_.pixels[from + i]);
    }
    first = std::min(first, top);
    last = top + kTextCellHeight - 1;
  }
}

namespace {

KeyString pageKey(const std::uint8_t* key) {
  if (key[0] == 0 && key[1] == kPagePointerScan) {
    std::array<std::int32_t, 5> event{};
    celwheel_page_take_pointer(event.data());
    return pointerKey({
        .action =
            static_cast<PointerAction>(std::clamp(event[0], static_cast<int>(PointerAction::Press),
                                                  static_cast<int>(PointerAction::Wheel))),
        .button = event[1] == static_cast<int>(PointerButton::Right) ? PointerButton::Right
                                                                     : PointerButton::Left,
        .at = {event[2], event[3]},
        .wheelNotches = event[4],
    });
  }
  return key[0] != 0 ? charKey(static_cast<char>(key[0])) : scanKey(static_cast<int>(key[1]));
}

}  // namespace

void WebHost::takeKeys(bool typedToo) {
  // Keys typed by a script go into the keyboard one at a time, when the program polls with it
  // empty, as the scripted host hands them over; they come from the page a batch at a time.
  const int typedWanted = typedToo && typedAt_ == typedCount_ ? kKeysAtOnce : 0;
  // Polls far outnumber keys: most find both counts 0 and make no call.
  const bool fetch = pageKeys_[0] > 0 || (typedWanted > 0 && pageKeys_[1] > 0);
  for (int pressed = fetch ? kKeysAtOnce : 0; pressed == kKeysAtOnce;) {
    int typed = 0;
    pressed =
        celwheel_page_take_keys(pressed_.data(), kKeysAtOnce, typed_.data(), typedWanted, &typed);
    for (int i = 0; i < pressed; ++i) {
      keyboard_.press(pageKey(&pressed_[static_cast<std::size_t>(i) * 2]));
    }
    if (typed > 0) {
      typedAt_ = 0;
      typedCount_ = typed;
    }
  }
  if (typedToo && !keyboard_.hasKeys() && !keyboard_.trapPending() && typedAt_ < typedCount_) {
    keyboard_.press(pageKey(&typed_[static_cast<std::size_t>(typedAt_) * 2]));
    ++typedAt_;
  }
}

}  // namespace celwheel
