// The window host under SDL's offscreen video driver: a real window and renderer, no screen.
// Events are pushed into SDL's queue as a window system would deliver them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "editor/keys_conf.h"
#include "editor/work_screen.h"
#include "hosts/window/window_host.h"
#include "machine/graphics_text.h"
#include "machine/pointer_event.h"
#include "session/editor_loop.h"
#include "session/leave_question.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;

class WindowHostTest : public ::testing::Test {
 public:
  void SetUp() override { open(); }
  // A fresh host and window, the earlier one gone.
  void open() {
    host_.reset();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Result<std::unique_ptr<WindowHost>> opened = WindowHost::open(display_, keyboard_, 1000);
    ASSERT_TRUE(opened) << opened.problem().text;
    host_ = std::move(opened).value();
    window_ = SDL_GetWindowFromID(1);
    ASSERT_NE(window_, nullptr);
  }

  void keyDown(SDL_Keycode code, SDL_Scancode scan, Uint16 modifiers = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.windowID = SDL_GetWindowID(window_);
    event.key.keysym.sym = code;
    event.key.keysym.scancode = scan;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
  void text(const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(window_);
    SDL_strlcpy(event.text.text, typed, sizeof(event.text.text));
    SDL_PushEvent(&event);
  }
  void close() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }
  // The window's close button, as a window manager delivers it.
  void closeButton() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&event);
  }
  std::vector<KeyString> takeAll() {
    std::vector<KeyString> keys;
    while (auto key = keyboard_.take()) keys.push_back(*key);
    return keys;
  }
  // The colour of one window pixel as the host last drew it.
  Uint32 windowPixel(int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
  }
  void resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    host_->present();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    ASSERT_EQ(surface->w, width);
    ASSERT_EQ(surface->h, height);
    ASSERT_EQ(surface->format->BytesPerPixel, 4);
  }

  Display display_;
  Keyboard keyboard_;
  std::unique_ptr<WindowHost> host_;
  SDL_Window* window_ = nullptr;
};

TEST_F(WindowHostTest, EachPressReachesTheKeyboardOnceAndF12IsKeptFromIt) {
  const testing::InTemporaryDirectory directory;

  keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM);  // NumLock on: key down and text
  text("8");
  keyDown(SDLK_UP, SDL_SCANCODE_KP_4, 0);  // NumLock off: no text
  keyDown(SDLK_F12, SDL_SCANCODE_F12);
  keyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
  text("A");
  keyDown(SDLK_F1, SDL_SCANCODE_F1);
  keyDown(SDLK_F12, SDL_SCANCODE_F12);
  keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);  // full screen, not a key
  keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN);
  host_->pumpInput(InputWait::NoWait);

  const std::vector<KeyString> expected = {"8", "4", "A", functionKey(1), "\r"};
  EXPECT_EQ(takeAll(), expected);
  EXPECT_TRUE(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);

  std::vector<std::string> shots;
  for (const auto& entry : fs::directory_iterator(directory.path()))
    shots.push_back(entry.path().filename());
  std::sort(shots.begin(), shots.end());
  ASSERT_EQ(shots.size(), 2u);  // two presses, two files: the second never replaces the first
  for (const std::string& name : shots) {
    EXPECT_EQ(name.rfind("celwheel-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".png") << name;
    EXPECT_GT(fs::file_size(directory.path() / name), 100u) << name;
  }
  const std::string title = SDL_GetWindowTitle(window_);
  EXPECT_EQ(title.rfind("THE CELWHEEL II - saved celwheel-", 0), 0u) << title;
}

// A second finger down is the right button's click (Esc), as in the page: the first finger's stroke
// ends there, and what SDL's mouse makes of the fingers is not heard until they are all up.
TEST_F(WindowHostTest, ATwoFingerTapIsTheRightButtonsClick) {
  keyboard_.setPointerGate([] { return true; });
  const auto finger = [&](Uint32 type, SDL_FingerID id) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = 0.5F;
    event.tfinger.y = 0.5F;
    SDL_PushEvent(&event);
  };
  const auto touchMouse = [&](Uint32 type) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.which = SDL_TOUCH_MOUSEID;
      event.motion.state = SDL_BUTTON_LMASK;
    } else {
      event.button.which = SDL_TOUCH_MOUSEID;
      event.button.button = SDL_BUTTON_LEFT;
    }
    SDL_PushEvent(&event);
  };
  // SDL sends a finger's mouse before the finger itself.
  touchMouse(SDL_MOUSEBUTTONDOWN);
  finger(SDL_FINGERDOWN, 1);
  touchMouse(SDL_MOUSEMOTION);
  finger(SDL_FINGERDOWN, 2);
  touchMouse(SDL_MOUSEMOTION);
  touchMouse(SDL_MOUSEBUTTONUP);
  finger(SDL_FINGERUP, 1);
  finger(SDL_FINGERUP, 2);
  // The next touch is heard again.
  touchMouse(SDL_MOUSEBUTTONDOWN);
  finger(SDL_FINGERDOWN, 3);
  host_->pumpInput(InputWait::NoWait);

  std::vector<std::pair<PointerAction, PointerButton>> heard;
  for (const KeyString& key : takeAll()) {
    const std::optional<PointerEvent> event = pointerOf(key);
    ASSERT_TRUE(event.has_value());
    heard.emplace_back(event->action, event->button);
  }
  const std::vector<std::pair<PointerAction, PointerButton>> expected = {
      {PointerAction::Press, PointerButton::Left},    {PointerAction::Drag, PointerButton::Left},
      {PointerAction::Release, PointerButton::Left},  {PointerAction::Press, PointerButton::Right},
      {PointerAction::Release, PointerButton::Right}, {PointerAction::Press, PointerButton::Left},
  };
  EXPECT_EQ(heard, expected);
}

TEST_F(WindowHostTest, WaitingForInputReturnsWithTheKeyOrWhenTheWindowCloses) {
  keyDown(SDLK_KP_6, SDL_SCANCODE_KP_6);
  host_->pumpInput(InputWait::UntilInput);
  EXPECT_EQ(keyboard_.take(), "6");

  // Trapped F1 counts as input too.
  keyboard_.setTrap(true);
  keyDown(SDLK_F1, SDL_SCANCODE_F1);
  host_->pumpInput(InputWait::UntilInput);
  EXPECT_TRUE(keyboard_.takeTrap());

  close();
  host_->pumpInput(InputWait::UntilInput);
  EXPECT_TRUE(host_->quitRequested());
  // After the close every wait returns at once, however long (this would take 4 days).
  host_->delaySteps(5000LL * 70000);
  host_->pumpInput(InputWait::UntilInput);
  EXPECT_TRUE(host_->quitRequested());
}

TEST_F(WindowHostTest, CloseDuringADelayEndsIt) {
  close();
  host_->delaySteps(5000LL * 70000);
  EXPECT_TRUE(host_->quitRequested());
}

TEST_F(WindowHostTest, ScreenPixelsBecomeFiveBySixBlocksAt1600x1200) {
  display_.setGraphicsMode();
  display_.graphics().setPixel({0, 0}, 3);
  display_.graphics().setPixel({2, 1}, 2);
  resize(1600, 1200);
  const Uint32 white = graphicsColours(0, 1)[3];
  const Uint32 magenta = graphicsColours(0, 1)[2];
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x) {
      Uint32 expected = 0;
      if (x < 5 && y < 6) expected = white;
      if (x >= 10 && x < 15 && y >= 6 && y < 12) expected = magenta;
      ASSERT_EQ(windowPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(WindowHostTest, AResizeDuringAWaitRedrawsAtTheNewSize) {
  display_.setGraphicsMode();
  display_.graphics().setPixel({0, 0}, 3);
  host_->present();
  SDL_SetWindowSize(window_, 1700, 1200);  // 5x6 blocks at (50,0)
  host_->delaySteps(1);
  const Uint32 white = graphicsColours(0, 1)[3];
  EXPECT_EQ(SDL_GetWindowSurface(window_)->w, 1700);
  EXPECT_EQ(windowPixel(50, 0), white);
  EXPECT_EQ(windowPixel(54, 5), white);
  EXPECT_EQ(windowPixel(55, 5), 0u);
  EXPECT_EQ(windowPixel(49, 0), 0u);
}

TEST_F(WindowHostTest, EightyColumnTextFillsTheSameRectangleWithHalfWidthPixels) {
  display_.setTextMode(80);
  display_.writeText(1, 1, "\xdb");  // full block: 8x8 pixels set
  resize(1700, 1200);                // 5x6 blocks at (50,0): the 640 image pixels are 2.5x6 each
  const Uint32 grey = kStandardColours[7];
  struct Case {
    int x, y;
    Uint32 expected;
  };
  const Case cases[] = {
      {50, 0, grey},  {69, 0, grey}, {70, 0, 0},       // 8 image pixels are 20 window pixels
      {50, 47, grey}, {50, 48, 0},                     // 8 rows of 6
      {49, 0, 0},     {1650, 0, 0},  {1699, 1199, 0},  // the bars around the picture
  };
  for (const Case& c : cases) EXPECT_EQ(windowPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// The editor on this window, with a drawing not yet saved, and the screen before the window closes.
struct EditorOnWindow {
  EditorOnWindow(Display& display, Keyboard& keyboard, Host& host, EditorMode mode, bool unsaved)
      : platform(display, keyboard, host), editor(platform) {
    editor.setMode(mode);
    setUpWorkScreen(editor);
    editor.history.begin(editor.graphics().memory(), UndoKeeping::Kept);
    if (unsaved) {
      editor.graphics().setPixel({150, 90}, 3);
      editor.history.settle(editor.graphics().memory(), StepKind::Stroke);
    }
    askBeforeLeaving(editor);
    before = editor.graphics().memory();
  }
  Platform platform;
  Editor editor;
  GraphicsMemory before;
};

// Tool mode asks before a close loses unsaved work; the answer's keys are in the queue behind the
// close, as a user would press them once the question shows.
TEST_F(WindowHostTest, ClosingWithUnsavedWorkAsksLeaveWithoutSaving) {
  struct Case {
    const char* context;
    EditorMode mode;
    bool unsaved;
    void (*events)(WindowHostTest&);
    bool leaves;
    bool questionShown;
  };
  const Case cases[] = {
      {"No, then a key: the editor goes on", EditorMode::Tools, true,
       [](WindowHostTest& t) {
         t.closeButton();
         t.keyDown(SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NUM);
         t.text("6");
         t.keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN);
         t.keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM);
         t.text("8");
       },
       false, false},
      {"Esc: the editor goes on", EditorMode::Tools, true,
       [](WindowHostTest& t) {
         t.closeButton();
         t.keyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
         t.keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM);
         t.text("8");
       },
       false, false},
      {"Yes with Enter", EditorMode::Tools, true,
       [](WindowHostTest& t) {
         t.closeButton();
         t.keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN);
       },
       true, true},
      {"a second close leaves at once", EditorMode::Tools, true,
       [](WindowHostTest& t) {
         t.closeButton();
         t.closeButton();
       },
       true, true},
      {"nothing unsaved: no question", EditorMode::Tools, false,
       [](WindowHostTest& t) { t.closeButton(); }, true, false},
      {"the classic program never asks", EditorMode::Classic, true,
       [](WindowHostTest& t) { t.closeButton(); }, true, false},
      {"a stop is never asked about", EditorMode::Tools, true, [](WindowHostTest& t) { t.close(); },
       true, false},
  };
  for (const Case& c : cases) {
    open();
    EditorOnWindow run(display_, keyboard_, *host_, c.mode, c.unsaved);
    c.events(*this);
    const KeyEvent event = run.platform.waitKey();
    EXPECT_EQ(event.quit(), c.leaves) << c.context;
    if (!c.leaves) {
      EXPECT_EQ(event.key, "8") << c.context;
      EXPECT_EQ(run.editor.graphics().memory().bytes(), run.before.bytes())
          << c.context << ": the question leaves no trace";
      EXPECT_FALSE(run.platform.quitRequested()) << c.context;
    }
    const GraphicsMemory& shown = run.editor.graphics().memory();
    GraphicsMemory question;
    writeGraphicsText(question, 7, 15, "Leave Without Saving? Yes");
    bool questionShown = true;
    for (int y = 48; y < 56; ++y)
      for (int x = 112; x < 312; ++x) questionShown &= shown.pixel(x, y) == question.pixel(x, y);
    EXPECT_EQ(questionShown, c.questionShown) << c.context;
  }
}

// The window host, its events given one press at a time as a user types: each time the editor
// waits for a key with none left, the next press is pushed into SDL's queue, and after the last
// one the window is closed.
class TypedWindow final : public Host {
 public:
  using Press = std::function<void()>;
  TypedWindow(WindowHost& window, Keyboard& keyboard, std::vector<Press> presses,
              std::function<void()> close)
      : window_(window),
        keyboard_(keyboard),
        presses_(std::move(presses)),
        close_(std::move(close)) {}

  void pumpInput(InputWait wait) override {
    if (wait == InputWait::UntilInput && !keyboard_.hasKeys() && !keyboard_.trapPending()) {
      if (next_ < presses_.size()) {
        presses_[next_++]();
      } else {
        close_();
      }
    }
    window_.pumpInput(wait);
  }
  void present() override { window_.present(); }
  void delaySteps(std::int64_t steps) override { window_.delaySteps(steps); }
  [[nodiscard]] bool quitRequested() const override { return window_.quitRequested(); }
  [[nodiscard]] bool closeRequested() const override { return window_.closeRequested(); }
  void declineClose() override { window_.declineClose(); }

 private:
  WindowHost& window_;
  Keyboard& keyboard_;
  std::vector<Press> presses_;
  std::size_t next_ = 0;
  std::function<void()> close_;
};

// keys.conf's undo in the window: the key it names undoes, the defaults it replaced do not.
TEST_F(WindowHostTest, ARemappedUndoUndoesWithItsNewKeyAndNotTheOld) {
  using Press = TypedWindow::Press;
  const Press enter = [this] { keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN); };
  const Press penDown = [this] {
    keyDown(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NUM);
    text("+");
  };
  const Press penUp = [this] {
    keyDown(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NUM);
    text("-");
  };
  const Press right = [this] {
    keyDown(SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NUM);
    text("6");
  };
  const Press u = [this] {
    keyDown(SDLK_u, SDL_SCANCODE_U);
    text("u");
  };
  const Press keypadDivide = [this] {
    keyDown(SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, KMOD_NUM);
    text("/");
  };
  const Press ctrlZ = [this] { keyDown(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL); };
  // The picture after the presses, in tool mode with the keys of `conf` over the defaults.
  const auto pictureAfter = [this](std::vector<Press> presses, std::string_view conf) {
    open();
    TypedWindow typed(*host_, keyboard_, std::move(presses), [this] { close(); });
    Platform platform(display_, keyboard_, typed);
    Editor editor(platform);
    editor.setMode(EditorMode::Tools);
    EXPECT_TRUE(applyKeysConf(conf, editor.keys).empty());
    EXPECT_EQ(runEditor(editor), RunEnd::HostStopped);
    return editor.graphics().memory().bytes();
  };
  const std::vector<Press> stroke = {enter, penDown, right, right, right, right, right, penUp};
  const auto strokeThen = [&stroke](Press last) {
    std::vector<Press> presses = stroke;
    presses.push_back(std::move(last));
    return presses;
  };
  const std::string_view remapped = "undo = u\n";
  const auto noStroke = pictureAfter({enter, penUp, right, right, right, right, right}, remapped);
  const auto drawn = pictureAfter(stroke, remapped);
  ASSERT_NE(drawn, noStroke) << "the stroke drew nothing";
  EXPECT_EQ(pictureAfter(strokeThen(u), remapped), noStroke) << "u undid nothing";
  // The keys undo had by default undo without the file, and no longer with it.
  for (const Press& old : {keypadDivide, ctrlZ}) {
    EXPECT_EQ(pictureAfter(strokeThen(old), ""), noStroke) << "a default key of undo";
    EXPECT_EQ(pictureAfter(strokeThen(old), remapped), drawn) << "a key undo no longer has";
  }
}

TEST(WindowHostStart, WithoutADisplayTheProgramNamesTheWayOutAndFails) {
  const testing::TemporaryDirectory directory;
  const fs::path errors = directory.path() / "errors";
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" CELWHEEL_BINARY
      "' </dev/null >/dev/null 2>'" +
      errors.string() + "'";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  std::ifstream in(errors);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string message = text.str();
  EXPECT_NE(message.find("--keys"), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), message.size() - 1) << message;  // one line
}

}  // namespace
}  // namespace celwheel
