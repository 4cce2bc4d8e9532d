#pragma once
// The web page host: the display drawn on the page's canvas, keys from the page's key events, and
// waits that hand the browser its thread back, so that the page paints and takes events while the
// program waits and an idle page uses no CPU. Beside the canvas the page shows where the editor is,
// and while the program waits for a key it lists the animations the user opened into the folder.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "files/disk_files.h"
#include "hosts/web/page_preview.h"
#include "machine/colours.h"
#include "machine/display.h"
#include "machine/graphics_memory.h"
#include "machine/host.h"
#include "machine/keyboard.h"

namespace celwheel {

class WebHost final : public Host {
 public:
  // `files` is the folder the opened animations are listed in.
  WebHost(Display& display, Keyboard& keyboard, DiskFiles& files);

  void pumpInput(InputWait wait) override;
  void present() override;
  void delaySteps(std::int64_t steps) override;
  // A page is left by closing it, which ends everything at once. (So polling never asks whether to
  // leave, and never waits: cmake/web_asyncify_remove.json counts on it.)
  [[nodiscard]] bool quitRequested() const override { return false; }
  void showPlace(const Place& place) override;
  void showTitle(std::string_view name, bool changed) override;
  void showPen(std::string_view pen) override;
  // Where the looping preview takes its panels and speed from, each time the page is brought up
  // to date.
  void previewFrom(std::function<PreviewSource()> source) { previewSource_ = std::move(source); }

 private:
  // Keys the page holds go into the keyboard, typed ones only when `typedToo`; none of this waits.
  void takeKeys(bool typedToo);
  // Lists in the catalogue each animation the user opened into the folder, by the catalogue step
  // of saving, and tells the page how it went.
  void listOpenedAnimations();
  // Puts on the canvas what the display shows, where it differs from what the canvas holds.
  void show();
  // The rows of the graphics screen that differ from what the canvas shows, made into pixels.
  void convertGraphics(bool everyRow, int& first, int& last);
  // The text screen's character rows that changed, rendered whole and copied in.
  void convertText(bool everyRow, int& first, int& last);
  void convertRendered();
  void showPreview(const PreviewSource& source);

  Display& display_;
  Keyboard& keyboard_;
  DiskFiles& files_;
  std::vector<std::uint8_t> pixels_;  // what the canvas shows, four bytes a pixel as it takes them
  // What the pixels were made from.
  ScreenMode shownMode_ = ScreenMode::Text40;
  std::array<Rgb, 4> shownColours_{};
  ImageBytes shownMemory_{};
  std::vector<std::uint8_t> shownText_;  // character, foreground, background of each cell
  bool shownAny_ = false;
  bool shownGhosts_ = false;
  // The four pixels of every graphics byte in the shown colours, sixteen bytes each.
  std::array<std::array<std::uint8_t, 16>, 256> byteColours_{};
  RgbImage frame_;
  // Keys moved from the page in one call, two bytes each; more pressed keys take another call.
  static constexpr int kKeysAtOnce = 32;
  std::array<std::uint8_t, 2 * kKeysAtOnce> pressed_{};
  // Typed keys taken from the page and not yet in the keyboard: typed_[typedAt_ .. typedCount_).
  std::array<std::uint8_t, 2 * kKeysAtOnce> typed_{};
  int typedAt_ = 0;
  int typedCount_ = 0;
  // The keys the page holds, pressed and typed: it keeps these up to date.
  std::array<std::int32_t, 2> pageKeys_{};
  double timeline_ = 0;  // page clock at which the last delay ends
  std::function<PreviewSource()> previewSource_;
  PagePreview preview_;
};

}  // namespace celwheel
