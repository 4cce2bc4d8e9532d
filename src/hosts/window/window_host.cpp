// The SDL window host. Every wait blocks in SDL's event queue (SDL_WaitEvent or
// SDL_WaitEventTimeout against a monotonic deadline), so an idle editor sleeps, and resize, expose
// and close are handled in the middle of any wait. The picture is drawn straight into the window's
// surface, only where it changed, and shown without waiting for vsync: playback presents every
// frame, however fast they follow one another.
#include "hosts/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "hosts/window/touch_fingers.h"
#include "hosts/window/window_keys.h"
#include "hosts/window/window_layout.h"
#include "hosts/window/window_picture.h"
#include "hosts/window/window_platform.h"
#include "hosts/window/window_screenshot.h"
#include "io/local_time.h"
#include "machine/pointer_event.h"
#include "machine/window_title.h"

namespace celwheel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTitleMessageTime = std::chrono::seconds(4);

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// SDL for the lifetime of the host; declared before the window so it goes last.
struct VideoSession {
  VideoSession() = default;
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;
  ~VideoSession() {
    if (active) SDL_Quit();
  }
  bool active = false;
};

class SdlWindowHost final : public WindowHost {
 public:
  SdlWindowHost(Display& display, Keyboard& keyboard, std::int64_t delayStepUs, PixelShape shape)
      : display_(display),
        keyboard_(keyboard),
        delayStepUs_(std::max<std::int64_t>(delayStepUs, 0)),
        shape_(shape) {}

  Result<void> start();

  void pumpInput(InputWait wait) override;
  void present() override;
  void delaySteps(std::int64_t steps) override;
  void showTitle(std::string_view name, bool changed) override;
  void showPen(std::string_view pen) override;
  [[nodiscard]] bool quitRequested() const override { return quit_ || closeRequests_ > 0; }
  [[nodiscard]] bool closeRequested() const override { return !quit_ && closeRequests_ > 0; }
  void declineClose() override {
    if (closeRequests_ > 0) --closeRequests_;
  }

 private:
  void drainEvents();
  // Blocks until one event arrives or `timeoutMs` passes (negative: no limit), and handles it.
  void waitForEvent(int timeoutMs);
  void handleEvent(const SDL_Event& event);
  void handleKeyDown(const SDL_KeyboardEvent& key);
  void deliver(const KeyString& key) { keyboard_.press(key); }
  // The mouse, and a finger through the mouse events SDL makes of it.
  void deliverPointer(PointerAction action, Uint8 sdlButton, int windowX, int windowY,
                      int notches = 0);
  // A second finger touched the window at (x, y), each 0..1 of its size.
  void twoFingerTap(float acrossWindow, float downWindow);
  void toggleFullScreen();
  void takeScreenshot();
  void showTitleMessage(const std::string& message);
  void setWorkTitle();
  void restoreTitleWhenDue();
  // Milliseconds until the title message goes, capped to `limitMs` (negative: no cap).
  [[nodiscard]] int titleTimeoutMs(int limitMs) const;
  [[nodiscard]] bool inputWaiting() const { return keyboard_.hasKeys() || keyboard_.trapPending(); }
  bool prepareSurface();
  void draw();

  Display& display_;
  Keyboard& keyboard_;
  std::int64_t delayStepUs_;
  PixelShape shape_;
  VideoSession video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  SDL_Surface* surface_ = nullptr;  // the window's, valid until the window changes size
  // Where the picture is drawn when the window's pixels are not 32 bits: blitted across.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> staging_;
  PictureScaler scaler_;
  RgbImage frame_;
  bool exposed_ = false;      // the window lost what it showed, though its surface still holds it
  bool surfaceLost_ = false;  // the window changed size; its surface is made afresh
  KeyTranslator keys_;
  TouchFingers fingers_;
  bool touchHeld_ = false;  // the mouse SDL makes of a finger has its button down
  bool quit_ = false;       // SDL_QUIT: a signal or the session ending, never asked about
  int closeRequests_ = 0;   // the window's close button, counted so that a second one is seen
  bool fullScreen_ = false;
  std::optional<Clock::time_point> titleResetAt_;
  std::string workTitle_ = windowTitle({}, false);  // what a title message gives way to
  std::string titleName_;
  bool titleChanged_ = false;
  std::string titlePen_;
};

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL falls back to its offscreen driver when no display is there, which would leave the editor
// running in a window nobody sees. Unless a driver is asked for by name, only the real ones are
// tried, and Wayland only in a Wayland session (its library complains on stderr otherwise).
void chooseVideoDrivers() {
  if (environmentSet("SDL_VIDEODRIVER")) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !environmentSet("WAYLAND_DISPLAY")) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Why no window could be opened.
Problem noWindow(std::string why) {
  return {Cause::Refused, std::move(why)};
}

Result<void> SdlWindowHost::start() {
  // An editor left open should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's surface stays in plain memory unless SDL_FRAMEBUFFER_ACCELERATION says
  // otherwise: a 320x200 picture needs no GPU, and a GL driver costs its threads and some 100 MB.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  chooseVideoDrivers();
  // Closing the window is a request the editor may question; SDL_QUIT is kept for stops.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The class a dock matches to the desktop entry's StartupWMClass, whatever the binary is called.
  nameWindowClass(kWindowClass);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return noWindow(whyNoDisplay(SDL_GetError()));
  video_.active = true;

  SDL_Rect usable{};
  WindowSize size = SDL_GetDisplayUsableBounds(0, &usable) == 0
                        ? defaultWindowSize(usable.w, usable.h, shape_)
                        : defaultWindowSize(0, 0, shape_);
  window_.reset(SDL_CreateWindow(workTitle_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 size.width, size.height, SDL_WINDOW_RESIZABLE));
  if (!window_) return noWindow(SDL_GetError());
  const PictureArea smallest = smallestPictureArea(shape_);
  SDL_SetWindowMinimumSize(window_.get(), smallest.width, smallest.height);
  if (!prepareSurface()) return noWindow(SDL_GetError());
  SDL_StartTextInput();
  return {};
}

void SdlWindowHost::pumpInput(InputWait wait) {
  if (wait == InputWait::NoWait) {
    drainEvents();
    return;
  }
  present();
  for (;;) {
    if (quitRequested() || inputWaiting()) return;
    waitForEvent(titleTimeoutMs(-1));
    drainEvents();
  }
}

void SdlWindowHost::present() {
  drainEvents();
  draw();
}

void SdlWindowHost::delaySteps(std::int64_t steps) {
  // Capped far beyond any wait the program asks for, so the sum cannot overflow.
  constexpr std::int64_t kLongestWaitUs = std::int64_t{1} << 50;
  const std::int64_t waitUs = delayStepUs_ == 0 || steps <= 0
                                  ? 0
                                  : std::min(steps, kLongestWaitUs / delayStepUs_) * delayStepUs_;
  // The wait counts from the call, so the present below is part of it.
  const Clock::time_point deadline = Clock::now() + std::chrono::microseconds(waitUs);
  present();
  for (;;) {
    if (quitRequested()) return;
    const auto remaining = deadline - Clock::now();
    if (remaining <= Clock::duration::zero()) return;
    const auto remainingMs = std::chrono::duration_cast<std::chrono::milliseconds>(remaining);
    if (remainingMs.count() >= 1) {
      // Whole milliseconds only, so the wait never overshoots; the rest is slept below.
      const auto capMs = std::min<std::chrono::milliseconds::rep>(remainingMs.count(), 1 << 30);
      waitForEvent(titleTimeoutMs(static_cast<int>(capMs)));
    } else {
      std::this_thread::sleep_for(remaining);
    }
    drainEvents();
  }
}

void SdlWindowHost::drainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handleEvent(event);
  restoreTitleWhenDue();
  if (exposed_ || surfaceLost_) draw();
}

void SdlWindowHost::waitForEvent(int timeoutMs) {
  SDL_Event event;
  const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
  if (got != 0) handleEvent(event);
}

void SdlWindowHost::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          ++closeRequests_;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          surfaceLost_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          exposed_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      for (const char c : keys_.text(event.text.text)) deliver(charKey(c));
      break;
    case SDL_FINGERDOWN:
      if (fingers_.down(event.tfinger.fingerId)) twoFingerTap(event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERUP:
      fingers_.up(event.tfinger.fingerId);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) {
        if (fingers_.ignoringTouchMouse()) break;
        touchHeld_ = event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT;
      }
      if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
        deliverPointer(
            event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
            event.button.button, event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID && fingers_.ignoringTouchMouse()) break;
      if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
        deliverPointer(PointerAction::Drag, SDL_BUTTON_LEFT, event.motion.x, event.motion.y);
      }
      break;
    case SDL_MOUSEWHEEL: {
      // SDL counts away from the user positive; a flipped wheel says so.
      const int away =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      int x = 0;
      int y = 0;
      SDL_GetMouseState(&x, &y);
      if (away != 0) deliverPointer(PointerAction::Wheel, SDL_BUTTON_LEFT, x, y, -away);
      break;
    }
    default:
      break;
  }
}

void SdlWindowHost::handleKeyDown(const SDL_KeyboardEvent& key) {
  const KeyDownAction action = keys_.keyDown(key.keysym.sym, key.keysym.scancode, key.keysym.mod,
                                             key.repeat != 0 ? KeyRepeat::Yes : KeyRepeat::No);
  switch (action.command) {
    case WindowCommand::Key:
      deliver(action.key);
      break;
    case WindowCommand::ToggleFullScreen:
      toggleFullScreen();
      break;
    case WindowCommand::Screenshot:
      takeScreenshot();
      break;
    case WindowCommand::None:
      break;
  }
}

void SdlWindowHost::deliverPointer(PointerAction action, Uint8 sdlButton, int windowX, int windowY,
                                   int notches) {
  if (surface_ == nullptr) return;
  // The surface counts device pixels, the events the window's own units.
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
  if (windowWidth <= 0 || windowHeight <= 0) return;
  const int x = windowX * surface_->w / windowWidth;
  const int y = windowY * surface_->h / windowHeight;
  const PointerEvent event{
      .action = action,
      .button = sdlButton == SDL_BUTTON_RIGHT ? PointerButton::Right : PointerButton::Left,
      .at = screenPointAt(scaler_.layout(), x, y),
      .wheelNotches = notches,
  };
  deliver(pointerKey(event));
}

// The stroke the first finger began ends where the second came down, and the touch is the right
// button's click there.
void SdlWindowHost::twoFingerTap(float acrossWindow, float downWindow) {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
  const auto x = static_cast<int>(acrossWindow * static_cast<float>(windowWidth));
  const auto y = static_cast<int>(downWindow * static_cast<float>(windowHeight));
  if (touchHeld_) deliverPointer(PointerAction::Release, SDL_BUTTON_LEFT, x, y);
  touchHeld_ = false;
  deliverPointer(PointerAction::Press, SDL_BUTTON_RIGHT, x, y);
  deliverPointer(PointerAction::Release, SDL_BUTTON_RIGHT, x, y);
}

void SdlWindowHost::toggleFullScreen() {
  const bool wanted = !fullScreen_;
  if (SDL_SetWindowFullscreen(window_.get(), wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullScreen_ = wanted;
  }
  surfaceLost_ = true;
}

void SdlWindowHost::takeScreenshot() {
  const std::time_t now = std::time(nullptr);
  const Result<std::string> saved = saveScreenshot(display_, ".", localTime(now));
  showTitleMessage(saved ? "saved " + *saved
                         : "cannot save the screenshot: " + saved.problem().text);
}

void SdlWindowHost::showTitle(std::string_view name, bool changed) {
  titleName_ = name;
  titleChanged_ = changed;
  setWorkTitle();
}

void SdlWindowHost::showPen(std::string_view pen) {
  if (pen == titlePen_) return;
  titlePen_ = pen;
  setWorkTitle();
}

void SdlWindowHost::setWorkTitle() {
  workTitle_ = windowTitle(titleName_, titleChanged_, titlePen_);
  if (!titleResetAt_) SDL_SetWindowTitle(window_.get(), workTitle_.c_str());
}

void SdlWindowHost::showTitleMessage(const std::string& message) {
  SDL_SetWindowTitle(window_.get(), (workTitle_ + " - " + message).c_str());
  titleResetAt_ = Clock::now() + kTitleMessageTime;
}

void SdlWindowHost::restoreTitleWhenDue() {
  if (titleResetAt_ && Clock::now() >= *titleResetAt_) {
    SDL_SetWindowTitle(window_.get(), workTitle_.c_str());
    titleResetAt_.reset();
  }
}

int SdlWindowHost::titleTimeoutMs(int limitMs) const {
  if (!titleResetAt_) return limitMs;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*titleResetAt_ - Clock::now()).count();
  const int untilTitle = static_cast<int>(std::clamp<decltype(left)>(left, 0, 1 << 30));
  return limitMs < 0 ? untilTitle : std::min(limitMs, untilTitle);
}

bool SdlWindowHost::prepareSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) return false;
  if (surface == surface_ && !surfaceLost_) return true;
  surface_ = surface;
  surfaceLost_ = false;
  const SDL_PixelFormat& format = *surface->format;
  if (format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0) {
    staging_.reset();
    scaler_.setWindow(surface->w, surface->h,
                      {format.Rshift, format.Gshift, format.Bshift, format.Amask}, shape_);
    return true;
  }
  staging_.reset(
      SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888));
  if (!staging_) return false;
  scaler_.setWindow(surface->w, surface->h, {}, shape_);
  return true;
}

void SdlWindowHost::draw() {
  if (!prepareSurface()) return;
  display_.render(frame_);
  SDL_Surface* target = staging_ ? staging_.get() : surface_;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const WindowArea area =
      scaler_.update(frame_, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_Rect changed{area.x, area.y, area.width, area.height};
  if (staging_ && !area.empty()) {
    SDL_Rect to = changed;
    SDL_BlitSurface(staging_.get(), &changed, surface_, &to);
  }
  if (exposed_) {
    exposed_ = false;
    SDL_UpdateWindowSurface(window_.get());
  } else if (!area.empty()) {
    SDL_UpdateWindowSurfaceRects(window_.get(), &changed, 1);
  }
}

}  // namespace

Result<std::unique_ptr<WindowHost>> WindowHost::open(Display& display, Keyboard& keyboard,
                                                     std::int64_t delayStepUs, PixelShape shape) {
  auto host = std::make_unique<SdlWindowHost>(display, keyboard, delayStepUs, shape);
  if (Result<void> started = host->start(); !started) return std::move(started).problem();
  return std::unique_ptr<WindowHost>(std::move(host));
}

}  // namespace celwheel
