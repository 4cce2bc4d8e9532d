// The SDL window host. Every wait blocks in SDL's event queue (SDL_WaitEvent or
// SDL_WaitEventTimeout against a monotonic deadline), so an idle editor sleeps, and resize, expose
// and close are handled in the middle of any wait. Presenting never waits for vsync: playback
// presents every frame, however fast they follow one another.
#include "platform/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/window_keys.h"
#include "platform/window_layout.h"
#include "platform/window_screenshot.h"

namespace celwheel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "THE CELWHEEL II";
constexpr auto kTitleMessageTime = std::chrono::seconds(4);

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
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
  SdlWindowHost(Display& display, Keyboard& keyboard, std::int64_t delayStepUs)
      : display_(display),
        keyboard_(keyboard),
        delayStepUs_(std::max<std::int64_t>(delayStepUs, 0)) {}

  std::string start();

  void pumpInput(InputWait wait) override;
  void present() override;
  void delaySteps(std::int64_t steps) override;
  [[nodiscard]] bool quitRequested() const override { return quit_; }

 private:
  void drainEvents();
  // Blocks until one event arrives or `timeoutMs` passes (negative: no limit), and handles it.
  void waitForEvent(int timeoutMs);
  void handleEvent(const SDL_Event& event);
  void handleKeyDown(const SDL_KeyboardEvent& key);
  void deliver(const KeyString& key) { keyboard_.press(key); }
  void toggleFullScreen();
  void takeScreenshot();
  void showTitleMessage(const std::string& message);
  void restoreTitleWhenDue();
  // Milliseconds until the title message goes, capped to `limitMs` (negative: no cap).
  [[nodiscard]] int titleTimeoutMs(int limitMs) const;
  [[nodiscard]] bool inputWaiting() const { return keyboard_.hasKeys() || keyboard_.trapPending(); }
  void draw(bool force);

  Display& display_;
  Keyboard& keyboard_;
  std::int64_t delayStepUs_;
  VideoSession video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  int textureWidth_ = 0;
  RgbImage frame_;
  RgbImage shownFrame_;
  bool windowChanged_ = true;  // the last present no longer stands: resized, exposed, new texture
  KeyTranslator keys_;
  bool quit_ = false;
  bool fullScreen_ = false;
  std::optional<Clock::time_point> titleResetAt_;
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

std::string SdlWindowHost::start() {
  // An editor left open should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Software rendering straight to the window unless the SDL_RENDER_DRIVER or
  // SDL_FRAMEBUFFER_ACCELERATION variables say otherwise: a 320x200 picture needs no GPU, and a
  // GL driver costs its threads and some 100 MB.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  chooseVideoDrivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!environmentSet("DISPLAY") && !environmentSet("WAYLAND_DISPLAY")) {
      return "no display: DISPLAY is not set";
    }
    return std::string("no display: ") + SDL_GetError();
  }
  video_.active = true;

  SDL_Rect usable{};
  WindowSize size = SDL_GetDisplayUsableBounds(0, &usable) == 0
                        ? defaultWindowSize(usable.w, usable.h)
                        : defaultWindowSize(0, 0);
  window_.reset(SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                 size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) return SDL_GetError();
  SDL_SetWindowMinimumSize(window_.get(), kPictureWidth, kPictureHeight);
  // No SDL_RENDERER_PRESENTVSYNC: a present must never wait for the screen.
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) return SDL_GetError();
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
    if (quit_ || inputWaiting()) return;
    waitForEvent(titleTimeoutMs(-1));
    drainEvents();
  }
}

void SdlWindowHost::present() {
  drainEvents();
  draw(false);
}

void SdlWindowHost::delaySteps(std::int64_t steps) {
  present();
  if (steps <= 0 || quit_) return;
  // Capped far beyond any wait the program asks for, so the sum cannot overflow.
  constexpr std::int64_t kLongestWaitUs = std::int64_t{1} << 50;
  const std::int64_t waitUs =
      delayStepUs_ == 0 ? 0 : std::min(steps, kLongestWaitUs / delayStepUs_) * delayStepUs_;
  const Clock::time_point deadline = Clock::now() + std::chrono::microseconds(waitUs);
  for (;;) {
    if (quit_) return;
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
  if (windowChanged_) draw(true);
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
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          windowChanged_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      texture_.reset();  // its contents are gone; made afresh at the next draw
      windowChanged_ = true;
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      for (const char c : keys_.text(event.text.text)) deliver(charKey(c));
      break;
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

void SdlWindowHost::toggleFullScreen() {
  const bool wanted = !fullScreen_;
  if (SDL_SetWindowFullscreen(window_.get(), wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullScreen_ = wanted;
  }
  windowChanged_ = true;
}

void SdlWindowHost::takeScreenshot() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const ScreenshotResult result = saveScreenshot(display_, ".", local);
  showTitleMessage(result.error.empty() ? "saved " + result.fileName
                                        : "cannot save the screenshot: " + result.error);
}

void SdlWindowHost::showTitleMessage(const std::string& message) {
  SDL_SetWindowTitle(window_.get(), (std::string(kTitle) + " - " + message).c_str());
  titleResetAt_ = Clock::now() + kTitleMessageTime;
}

void SdlWindowHost::restoreTitleWhenDue() {
  if (titleResetAt_ && Clock::now() >= *titleResetAt_) {
    SDL_SetWindowTitle(window_.get(), kTitle);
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

void SdlWindowHost::draw(bool force) {
  display_.render(frame_);
  if (!force && !windowChanged_ && frame_.width == shownFrame_.width &&
      frame_.pixels == shownFrame_.pixels) {
    return;  // the window shows this already
  }
  windowChanged_ = false;
  if (!texture_ || textureWidth_ != frame_.width) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_.height));
    if (!texture_) return;
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    textureWidth_ = frame_.width;
  }
  SDL_UpdateTexture(texture_.get(), nullptr, frame_.pixels.data(),
                    frame_.width * static_cast<int>(sizeof(Rgb)));
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
  const PictureLayout layout = layoutPicture(outputWidth, outputHeight);
  const SDL_Rect target{layout.x, layout.y, layout.width, layout.height};
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
  SDL_RenderPresent(renderer_.get());
  std::swap(frame_, shownFrame_);
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::open(Display& display, Keyboard& keyboard,
                                             std::int64_t delayStepUs, std::string& error) {
  auto host = std::make_unique<SdlWindowHost>(display, keyboard, delayStepUs);
  error = host->start();
  if (!error.empty()) return nullptr;
  return host;
}

}  // namespace celwheel
